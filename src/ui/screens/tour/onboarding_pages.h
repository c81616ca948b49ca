#pragma once

#include "engine/program/block_def.h"

#include <QRgb>
#include <QString>
#include <QStringView>

#include <array>
#include <tuple>
#include <vector>

namespace zemarill {

struct OnboardingPageData {
    QRgb color;
    QStringView picture;
    QString title;
    QString text;
};

// The five pages that explain the home map, in order.
extern const std::array<OnboardingPageData, 5> onboardingPages;
// The sixth page, where Vor waits and the tutorial starts.
extern const OnboardingPageData vorPage;
inline constexpr int onboardingPageCount = int(std::tuple_size_v<decltype(onboardingPages)>) + 1;

inline const QString levelZeroTitle = QStringLiteral("Nivel 0 · Aprende a jugar");

// The tutorial's one block: print() with the two texts it suggests.
std::vector<BlockDefPtr> tutorialPalette();

} // namespace zemarill

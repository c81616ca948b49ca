#pragma once

// The application's named colours: every colour a screen paints outside the block categories is
// one of these, so a colour is changed in one place. The category colours are theme.h's
// categoryColor; the secret zone's dark look is one ZoneLook, chosen once by zoneLook.

#include <QColor>
#include <QString>

namespace zemarill {
namespace themeColor {

// The brand: the seed blue and its kin, the Python yellow and its gold.
inline constexpr QRgb brandBlue = 0xFF306998;
inline constexpr QRgb brandBlueLight = 0xFF4B8BBE;
inline constexpr QRgb brandBlueDeep = 0xFF1E4A6E;
inline constexpr QRgb brandBlueNight = 0xFF1B4965;
inline constexpr QRgb brandYellow = 0xFFFFD43B;
inline constexpr QRgb brandGold = 0xFFE8B900;
inline constexpr QRgb brandGreen = 0xFF6FA96F;
inline constexpr QRgb brandOrange = 0xFFFF8C42;
inline constexpr QRgb brandPurple = 0xFF6A3EA1;
inline constexpr QRgb dangerRed = 0xFFFF4B4B;
// The blues laid over light grounds: a menu's hovered row, a focused text button.
inline constexpr QRgb brandBlueHover = qRgba(qRed(brandBlue), qGreen(brandBlue), qBlue(brandBlue), 24);
inline constexpr QRgb brandBlueFocus = qRgba(qRed(brandBlue), qGreen(brandBlue), qBlue(brandBlue), 30);
inline constexpr QRgb brandBlueDeepFocus = qRgba(qRed(brandBlueDeep), qGreen(brandBlueDeep), qBlue(brandBlueDeep), 30);

// The category colours that screens reuse outside blocks.
inline constexpr QRgb turtleGreen = 0xFF7CB342;

// Text and line greys, darkest first.
inline constexpr QRgb ink = 0xFF1B1B1F;
inline constexpr QRgb codeInk = 0xFF1B1B1B;
inline constexpr QRgb barInk = 0xFF2B2B2B;
inline constexpr QRgb toastBackground = 0xEE2B2B2B;
inline constexpr QRgb textDark = 0xFF424242;
inline constexpr QRgb textStrong = 0xFF444444;
inline constexpr QRgb textBody = 0xFF555555;
inline constexpr QRgb textSecondary = 0xFF616161;
inline constexpr QRgb textMuted = 0xFF757575;
inline constexpr QRgb textCaption = 0xFF777777;
inline constexpr QRgb textFaint = 0xFF9E9E9E;
inline constexpr QRgb lineStrong = 0xFFBDBDBD;
inline constexpr QRgb lineMedium = 0xFFD0D0D0;
inline constexpr QRgb line = 0xFFE0E0E0;
inline constexpr QRgb cardBorder = 0xFFE3E3E0;
inline constexpr QRgb chipFill = 0xFFEEF1F5;
inline constexpr QRgb chipHover = 0xFFF0F3F7;
inline constexpr QRgb screenBackground = 0xFFF5F7FA;

// Shades of black and white laid over other colours.
inline constexpr QRgb shadowFaint = qRgba(0, 0, 0, 6);
inline constexpr QRgb levelRowHover = qRgba(0, 0, 0, 12);
inline constexpr QRgb menuRowHover = qRgba(0, 0, 0, 14);
inline constexpr QRgb sheetShadow = qRgba(0, 0, 0, 40);
inline constexpr QRgb disabledIcon = qRgba(0, 0, 0, 70);
inline constexpr QRgb whiteHeadingFill = qRgba(255, 255, 255, 15);
inline constexpr QRgb whiteChipFill = qRgba(255, 255, 255, 20);
inline constexpr QRgb whiteWash = qRgba(255, 255, 255, 31);
inline constexpr QRgb whiteHandleRing = qRgba(255, 255, 255, 51);
inline constexpr QRgb terminalScrollHandle = qRgba(255, 255, 255, 60);
inline constexpr QRgb whiteTrack = qRgba(255, 255, 255, 61); // sliders' grooves, scroll bars' handles
inline constexpr QRgb whiteFaint = qRgba(255, 255, 255, 77);
inline constexpr QRgb whiteDisabledFill = qRgba(255, 255, 255, 115);
inline constexpr QRgb whiteDisabledHandle = qRgba(255, 255, 255, 120);
inline constexpr QRgb whiteIcon = qRgba(255, 255, 255, 138);
inline constexpr QRgb whiteBorder = qRgba(255, 255, 255, 160);
inline constexpr QRgb whiteText = qRgba(255, 255, 255, 178);
inline constexpr QRgb whiteReadout = qRgba(255, 255, 255, 179); // the world panels' figures and headings

// The code panels' dark ground.
inline constexpr QRgb codeGround = 0xFF272822;

// The store's notice.
inline constexpr QRgb noticeFill = 0xFFFFF3CD;
inline constexpr QRgb noticeBorder = 0xFFE0B84C;
inline constexpr QRgb noticeInk = 0xFF5C4400;

// The score chips: experience, gems, keys, streak.
inline constexpr QRgb xpPurple = 0xFF6F3FD4;
inline constexpr QRgb xpInk = 0xFF4A2A99;
inline constexpr QRgb gemLilac = 0xFF9C6ADE;
inline constexpr QRgb gemPurple = 0xFF7B3FC4;
inline constexpr QRgb gemInk = 0xFF5A2D9E;
inline constexpr QRgb keyBronze = 0xFFB5651D;
inline constexpr QRgb keyBronzeDark = 0xFF8A4B12;
inline constexpr QRgb keyInk = 0xFF6B3A0E;

// The world map's locked and final nodes.
inline constexpr QRgb bossRed = 0xFF8A1F1F;
inline constexpr QRgb bossInk = 0xFF2B0A0A;

// The shop's packs and chests.
inline constexpr QRgb packBlue = 0xFF2F8FE0;
inline constexpr QRgb packOrange = 0xFFE0791E;
inline constexpr QRgb packGreen = 0xFF4CAF50;
inline constexpr QRgb packGold = 0xFFD9A521;
inline constexpr QRgb packPurple = 0xFF8B3FD4;
inline constexpr QRgb chestTeal = 0xFF2E8B7B;

// The challenge screen's own: the paused badge and its shadow, the sheets' rows, the console's
// window dots, the terminal's error lines and selection, the run button's disabled fill and
// icon, and the green of the guidance's book.
inline constexpr QRgb pausedFill = 0xFFFFF4E5;
inline constexpr QRgb pausedBorder = 0xFFF0A93D;
inline constexpr QRgb pausedIcon = 0xFFB5760A;
inline constexpr QRgb pausedInk = 0xFF7A4F0A;
inline constexpr QRgb rowHover = 0xFFF0F2F5;
inline constexpr QRgb rowDivider = 0xFFE0E2E8;
inline constexpr QRgb rowCaption = 0xFF6B7280;
inline constexpr QRgb windowDotRed = 0xFFFF5F56;
inline constexpr QRgb windowDotAmber = 0xFFFFBD2E;
inline constexpr QRgb windowDotGreen = 0xFF27C93F;
inline constexpr QRgb terminalError = 0xFFFF6B6B;
inline constexpr QRgb terminalSelection = 0xFF5A4A12;
inline constexpr QRgb badgeShadow = qRgba(0, 0, 0, 66);
inline constexpr QRgb runButtonDisabled = 0xFF9DB4C8;
inline constexpr QRgb guidanceBookGreen = 0xFF2E9E4F;
inline constexpr QRgb whiteDisabledIcon = qRgba(255, 255, 255, 150);

// The turtle world sheet's choices: an idle one's border, the chosen one's fill and ink.
inline constexpr QRgb choiceBorder = 0xFFC9C9C9;
inline constexpr QRgb choiceCheckedFill = 0xFFDCE8F3;
inline constexpr QRgb choiceCheckedInk = 0xFF1B3A57;

// The verdict's key banner.
inline constexpr QRgb keyBannerGold = 0xFFE0A526;

// The boss: the countdown's short-time accent, and the banner's panels with their dark edges.
inline constexpr QRgb bossTimeShort = 0xFFFFFF00;
inline constexpr QRgb bossPanelBuiltIn = 0xFF2A1642;
inline constexpr QRgb bossPanelBuiltInEdge = 0xFF150B24;
inline constexpr QRgb bossPanelOwn = 0xFF9C2B2B;
inline constexpr QRgb bossPanelOwnEdge = 0xFF5A1414;

// The secret zone: neon on a night ground.
inline constexpr QRgb secretCyan = 0xFF00E5FF;
inline constexpr QRgb secretMagenta = 0xFFFF2BD6;
inline constexpr QRgb secretNight = 0xFF0B0E1A;
inline constexpr QRgb secretCard = 0xFF141B2E;
inline constexpr QRgb secretCardRaised = 0xFF1E2740;

} // namespace themeColor

// A colour as a style sheet writes it.
inline QString cssColor(QRgb color)
{
    return QColor::fromRgba(color).name(qAlpha(color) == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// The look of a zone's screens: the ordinary light one, or the secret zone's neon on night.
struct ZoneLook {
    QColor accent;      // focus rings, selected tabs, the goal's mark
    QColor background;  // the screen's ground
    QColor card;        // the workspace's and the goal's card
    QColor cardBorder;
    QColor ink;         // text on the cards
    QColor title;       // the top bar's title
    QColor barInk;      // the top bar's icons
    QColor label;       // the palette's labels
    QColor icon;        // the palette's item icons
    QColor itemLabel;   // the palette's item labels
    QColor sectionIdle; // an unselected palette section
};

ZoneLook zoneLook(bool secret);

} // namespace zemarill

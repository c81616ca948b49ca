#pragma once

#include "ui/kit/desktop_seams.h"

#include <QList>

namespace zemarill::testing {

// A browser that keeps the addresses that reached it and answers as told.
class FakeWebOpener final : public WebOpener {
public:
    explicit FakeWebOpener(bool opens = true) : opens(opens) {}

    QList<QUrl> opened;
    bool opens;

protected:
    bool openChecked(const QUrl &address) override
    {
        opened.append(address);
        return opens;
    }
};

} // namespace zemarill::testing

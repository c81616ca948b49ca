#pragma once

#include "ui/kit/desktop_seams.h"

namespace zemarill::testing {

// A clipboard that keeps what was copied, for tests that must not touch the desktop's.
class FakeClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { copied = text; }
    QString text() const override { return copied; }
    QString copied;
};

} // namespace zemarill::testing

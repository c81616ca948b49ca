#pragma once

// The desktop's clipboard and web browser, behind seams that tests replace.

#include <QString>
#include <QUrl>

namespace zemarill {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

class SystemClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};

// Opens web pages in the learner's browser. Only https addresses are opened: anything else
// (a file, a program, a mail link) answers false without reaching the platform.
class WebOpener {
public:
    virtual ~WebOpener() = default;
    bool open(const QUrl &address);

protected:
    virtual bool openChecked(const QUrl &address) = 0;
};

class SystemWebOpener final : public WebOpener {
protected:
    bool openChecked(const QUrl &address) override;
};

} // namespace zemarill

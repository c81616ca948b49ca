#include "ui/app/app_main.h"

#include "services/service_context.h"
#include "ui/kit/labels.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/widgets/file_dialog_save_backend.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The services' backing for the whole process: the settings store in the per-user data folder,
// the system's clock, Qt Multimedia, the platform's save dialog and the data folder beside the
// executable. Installed by the first appMain, unless a context is installed already (a test's).
// It stays for the process; at its end the store writes what it still holds.
void installServiceContext()
{
    using namespace zemarill;
    if (ServiceContext::isInstalled())
        return;
    static ServiceContext context({.saveBackend = std::make_unique<FileDialogSaveBackend>()});
}

// Stands where the splash will be.
std::unique_ptr<zemarill::Page> firstPage()
{
    auto page = std::make_unique<zemarill::Page>();
    page->setObjectName(QStringLiteral("firstPage"));
    auto *column = new QVBoxLayout(page.get());
    QLabel *title = zemarill::plainTextLabel(QStringLiteral("Zemarill"), page.get());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    return page;
}

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    installServiceContext();
    auto root = std::make_unique<zemarill::WindowRoot>();
    root->pages().push(firstPage());
    return root;
}

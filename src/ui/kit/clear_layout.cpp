#include "ui/kit/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace zemarill {

void clearLayout(QLayout &layout)
{
    while (QLayoutItem *item = layout.takeAt(0)) {
        if (QLayout *inner = item->layout())
            clearLayout(*inner);
        if (QWidget *widget = item->widget()) {
            // The rebuild may come from this very widget's event, which Qt is still delivering to
            // it: it leaves the tree now and is deleted once that event is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace zemarill

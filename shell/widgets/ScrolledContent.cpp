#include "shell/widgets/ScrolledContent.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* ScrolledContent(QWidget* window)
{
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("Scroll_Content"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    area->setWidget(content);

    auto* whole = new QVBoxLayout(window);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(area);
    return content;
}

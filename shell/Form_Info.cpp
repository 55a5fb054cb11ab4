#include "shell/Form_Info.h"

#include "shell/widgets/Twips.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int WindowWidthTwips = 5400;
constexpr int WindowHeightTwips = 4200;
constexpr int PictureHeightTwips = 2520;
constexpr int MarginTwips = 120;
constexpr int LabelHeightTwips = 300;
constexpr int ButtonWidthTwips = 1215;
constexpr int ButtonHeightTwips = 375;
} // namespace

Form_Info::Form_Info(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      Picture1(new QLabel(this)), Label3(new QLabel(QStringLiteral("Orvanta"), this)),
      Label2(new QLabel(tr("Version 2.0"), this)), Command_OK(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("Form_Info"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Command_OK->setObjectName(QStringLiteral("Command_OK"));

    setWindowTitle(tr("About Orvanta"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    const auto x = [this](int twips) { return TwipsToPixelsX(this, twips); };
    const auto y = [this](int twips) { return TwipsToPixelsY(this, twips); };
    const int width = x(WindowWidthTwips);
    setFixedSize(width, y(WindowHeightTwips));

    Picture1->setGeometry(0, 0, width, y(PictureHeightTwips));
    Picture1->setPixmap(
        QPixmap(QStringLiteral(":/orvanta/about.png"))
            .scaled(Picture1->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    Picture1->setAlignment(Qt::AlignCenter);

    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    Label3->setFont(bold);
    int top = y(PictureHeightTwips + MarginTwips);
    for (QLabel* label : {Label3, Label2}) {
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, top, width, y(LabelHeightTwips));
        top += y(LabelHeightTwips);
    }

    Command_OK->setGeometry(width - x(MarginTwips + ButtonWidthTwips),
                            height() - y(MarginTwips + ButtonHeightTwips), x(ButtonWidthTwips),
                            y(ButtonHeightTwips));
    Command_OK->setDefault(true);
    connect(Command_OK, &QPushButton::clicked, this, &QDialog::close);
}

void Form_Info::CentreOnOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

#include "shell/PortDialog.h"

#include "text/ShownText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PortDialog::PortDialog(std::vector<PortEntry> entries, const std::string& current, QWidget* parent)
    : QDialog(parent), List_Ports(new QListWidget(this)), Text_PortName(new QLineEdit(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this)),
      entries_(std::move(entries))
{
    setObjectName(QStringLiteral("PortDialog"));
    setWindowTitle(tr("Choose Port"));
    List_Ports->setObjectName(QStringLiteral("List_Ports"));
    Text_PortName->setObjectName(QStringLiteral("Text_PortName"));
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto* listLabel = new QLabel(tr("&Serial ports (FTDI first):"), this);
    listLabel->setBuddy(List_Ports);
    auto* nameLabel = new QLabel(tr("Port &name:"), this);
    nameLabel->setBuddy(Text_PortName);
    List_Ports->setAccessibleName(tr("Serial ports"));
    Text_PortName->setAccessibleName(tr("Port name"));
    Text_PortName->setPlaceholderText(tr("the first FTDI port"));

    for (const PortEntry& entry : entries_)
        List_Ports->addItem(QString::fromStdString(entry.text));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(List_Ports);
    layout->addWidget(nameLabel);
    layout->addWidget(Text_PortName);
    layout->addWidget(Buttons);
    // Tab order follows the layout: list, field, Open, Cancel.
    setTabOrder(List_Ports, Text_PortName);
    setTabOrder(Text_PortName, Buttons->button(QDialogButtonBox::Open));
    setTabOrder(Buttons->button(QDialogButtonBox::Open), Buttons->button(QDialogButtonBox::Cancel));

    QPushButton* open = Buttons->button(QDialogButtonBox::Open);
    open->setDefault(true);
    open->setAutoDefault(true);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The selection, not the current row: a list that gets the focus makes
    // its first row current without selecting it, and that must not replace
    // a name the user gave.
    connect(List_Ports, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = List_Ports->selectedItems();
        if (!selected.isEmpty())
            ShowEntry(List_Ports->row(selected.first()));
    });
    connect(List_Ports, &QListWidget::itemActivated, this, &QDialog::accept);

    ShowName(current);
    const int preselected = PreselectedEntry(entries_, current);
    if (preselected >= 0) {
        List_Ports->setCurrentRow(preselected);
        List_Ports->setFocus();
    } else {
        Text_PortName->setFocus();
    }
    resize(640, 320);
}

void PortDialog::ShowEntry(int row)
{
    if (row >= 0 && row < static_cast<int>(entries_.size()))
        ShowName(entries_[static_cast<std::size_t>(row)].name);
}

void PortDialog::ShowName(const std::string& name)
{
    fieldName_ = name;
    fieldShown_ = QString::fromStdString(EscapeControls(name));
    Text_PortName->setText(fieldShown_);
}

std::string PortDialog::ChosenPort() const
{
    const QString typed = Text_PortName->text();
    if (typed == fieldShown_)
        return QString::fromStdString(fieldName_).trimmed().toStdString();
    return typed.trimmed().toStdString();
}

bool PortDialog::ChosenPortIsStable() const
{
    const std::string chosen = ChosenPort();
    for (const PortEntry& entry : entries_)
        if (entry.name == chosen)
            return entry.stable;
    return false;
}

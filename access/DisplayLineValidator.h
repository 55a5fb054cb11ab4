#pragma once

// Keeps a display line's box to the characters the reader's LC display can
// show: an edit that would put any other into the box is refused, and a
// note beside the box says which character and why.

#include <QValidator>

class QLineEdit;

class DisplayLineValidator final : public QValidator {
    Q_OBJECT
public:
    explicit DisplayLineValidator(QLineEdit* box);

    State validate(QString& input, int& position) const override;

    // The note shown for the last refused edit; empty when none was refused.
    QString LastNote() const { return lastNote_; }

private:
    QLineEdit* box_;
    mutable QString lastNote_;
};

// The help window (Help Topics, F1): how the tape, the operations and the
// keys work.
#pragma once

#include <QDialog>

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);
    static QString HelpText();
};

// The About box: the program's name, version, rights and release, with one OK button.
#pragma once

#include <QDialog>

namespace brivox::ui {

class CaixaSobre : public QDialog {
    Q_OBJECT
public:
    explicit CaixaSobre(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace brivox::ui

/*
 * Shows messages in a modal Qt box and sounds the system beep; both calls need a QApplication.
 */
#include "retrofile/QtRetrofileNotifier.h"

#include <QApplication>
#include <QMessageBox>

namespace mz::retrofile {

void QtRetrofileNotifier::showMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

void QtRetrofileNotifier::beep() {
    QApplication::beep();
}

} // namespace mz::retrofile

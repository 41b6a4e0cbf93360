// packetsim: the animated window program.

#include "ui/Resources.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(packetsim::ApplicationIcon());

    // Notices and errors of the two creation handlers appear before the main
    // window shows, those of the main window first.
    packetsim::TForm1 form1;
    packetsim::Form1 = &form1;
    packetsim::TForm2 form2;
    packetsim::Form2 = &form2;

    form1.show();
    QApplication::exec();
    return 0;
}

// The entry of the window library: what Convert runs when it is started
// for its dialog.  Only this library links Qt Widgets, so the command-line
// uses start without loading them.

#include "ConvertApp.h"
#include "ConvertWindowEntry.h"

extern "C" Q_DECL_EXPORT int KeldoConvertWindow(int argc, char** argv) {
    CConvertApp app(argc, argv);
    return app.InitInstance();
}

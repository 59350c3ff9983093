#include "Program.h"

TProgram::TProgram(TMainFormOptions options, QThreadPool *linePool)
    : FTargets(FTargetDisplay),
      FSession(FSettings, TDeviceSessionOptions{.Timing = options.Timing, .LinePool = linePool})
{
    // AIS lines go from the dispatcher straight into the store.
    FSession.AttachTargets(FTargets);
    FWindow = std::make_unique<TMainForm>(TMainFormParts{FSession, FSettings, FTargets, FTargetDisplay},
                                          std::move(options));
}

TProgram::~TProgram()
{
    // The window first: it ends the status tasks that feed its pages before they go.
    FWindow.reset();
}

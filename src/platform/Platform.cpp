#include "Platform.h"

#include <QThread>

namespace Platform {

int logicalProcessors() { return QThread::idealThreadCount(); }

} // namespace Platform

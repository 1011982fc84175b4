#include "TUtil.h"

// Temporary: replaced by the PE reader.
QString GetFileVersion(const QString &, const QString &) { return {}; }

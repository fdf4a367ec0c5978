#pragma once

// The format engine behind the formatting dialog variants.

#include <QString>
#include <QVariantList>

namespace Tamo {

/// Fills %s, %d (and %%) in order from aArgs; raises Tamo::Exception when they do not fit.
QString Format(const QString &aFormat, const QVariantList &aArgs);

} // namespace Tamo

// SplitFirst, the text function that play requests dispatch with.
#pragma once

#include <mardel/MardelExport.h>

#include <QString>

namespace Mardel {

// Splits the text at the first separator: head receives what precedes it and the text keeps
// what follows it; without a separator head is the whole text and the text becomes empty.
MARDEL_PLAYER_API void SplitFirst(QString& text, const QString& separator, QString& head);

}  // namespace Mardel

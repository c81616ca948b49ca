#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QImage;

namespace zemarill {

// Where a view hands what it exports: the bytes and the file name it suggests. The screen saves
// them and tells the learner the outcome.
using ExportSink = std::function<void(QByteArray bytes, QString suggestedName)>;

// The image as PNG; empty when it cannot be encoded.
QByteArray pngBytes(const QImage &image);

} // namespace zemarill

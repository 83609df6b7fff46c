#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace marapa::protocolo {

/// The wire's single-byte code page (Windows-1252). Every one of the 256 byte values maps to
/// one character and back: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
/// 0x90, 0x9D) map to the C1 control characters of the same number.
QString decodificar(const QByteArray &bytes);
/// decodificar() into an existing text, reusing its storage when nothing else shares it.
void decodificarEm(QByteArrayView bytes, QString &destino);

/// The inverse of decodificar(). A character with no byte in the code page becomes '?'.
QByteArray codificar(const QString &texto);

/// True when every character of the text has a byte in the code page.
bool representavel(const QString &texto);

} // namespace marapa::protocolo

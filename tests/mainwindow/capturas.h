#pragma once

#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace marapa::teste {

/// Saves what the widget shows into the folder named by MARAPA_CAPTURAS, when set.
inline void salvarCaptura(QWidget &w, const QString &nome)
{
    const QImage imagem = w.grab().toImage();
    QVERIFY(!imagem.isNull());
    const QString pasta = qEnvironmentVariable("MARAPA_CAPTURAS");
    if (!pasta.isEmpty())
        QVERIFY(imagem.save(QDir(pasta).filePath(nome)));
}

} // namespace marapa::teste

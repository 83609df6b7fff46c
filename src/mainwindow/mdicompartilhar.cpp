#include "mainwindow/botoes.h"
#include "mainwindow/mdi.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace marapa::janelas {

void Mdi::Compartilhar(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    // The daily-development tool has a caption of its own; other programs show their name.
    const QString dica =
        arquivo.fileName().compare(QLatin1String("ZOruzu.exe"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("Desenvolvimento diário")
            : arquivo.completeBaseName();
    QIcon icone = QFileIconProvider().icon(arquivo);
    if (icone.isNull())
        icone = Botoes::imagem(QStringLiteral("lt"));
    m_botoes->adicionar(caminho, icone, dica, caminho);
}

} // namespace marapa::janelas

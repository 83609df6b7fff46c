// The board room: the finished game saved to a file in the game's notation.
#include "boardgames/salatabuleiro.h"
#include "platform/dialogos.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>

namespace marapa::boardgames {

// Writes textoDaPartida() as UTF-8 text through QSaveFile, so the target file is replaced only
// when commit() succeeds; returns false when the file cannot be opened or the commit fails.
bool SalaTabuleiro::salvarPartida(const QString &arquivo) const
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    saida.write(textoDaPartida().toUtf8());
    return saida.commit();
}

void SalaTabuleiro::preencherMenuMovimentos(QMenu &menu)
{
    // The format name labels the action and, lowercased, gives the extension and the dialog
    // filter; for a format "ABC" the label is "Salvar partida (ABC)...", the object name
    // "mnu_SalvarAbc" and the extension "abc".
    const QString formato = formatoDaPartida();
    const QString extensao = formato.toLower();
    QAction *salvar =
        menu.addAction(QStringLiteral("Salvar partida (") + formato + QStringLiteral(")..."));
    salvar->setObjectName(QStringLiteral("mnu_Salvar") + formato.left(1) + extensao.mid(1));
    // Saving is offered only for a game that has moves and is not being played.
    salvar->setEnabled(partidaComLances() && !m_relacao.jogando());
    connect(salvar, &QAction::triggered, this, [this, extensao] {
        const QString nome =
            apelidoDoLado(0) + QLatin1Char('-') + apelidoDoLado(1) + QLatin1Char('.') + extensao;
        const QString arquivo = QFileDialog::getSaveFileName(
            this, QStringLiteral("Salvar partida"), nome,
            QStringLiteral("Partidas (*.") + extensao + QLatin1Char(')'));
        // An empty name means the dialog was cancelled; only a failed write is reported.
        if (!arquivo.isEmpty() && !salvarPartida(arquivo))
            caixa(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo,
                  plataforma::Botoes::IconeErro, QStringLiteral("Marapa"));
    });
}

} // namespace marapa::boardgames

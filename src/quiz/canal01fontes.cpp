// The fonts of the chat lines, from the font settings.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "quiz/canal01.h"

namespace marapa::quiz {

namespace {

// The settings section shared by every font read in this file.
const QString kFontes = QStringLiteral("Fontes");

/// The family of setting `nome` in the size of setting `tamanho` (at least one point).
QFont fonteDaConfiguracao(const plataforma::Configuracoes &config, const QString &nome,
                          const QString &tamanho, const QString &padraoNome,
                          const QString &padraoTamanho)
{
    // The family falls back to padraoNome. The size is parsed with protocolo::Val and floored at
    // 1, so a size read as 0 or negative gives a 1-point font.
    QFont f(config.ler(kFontes, nome, padraoNome));
    f.setPointSizeF(qMax<qint64>(1, protocolo::Val(config.ler(kFontes, tamanho, padraoTamanho))));
    return f;
}

QFont fonteCanais(const plataforma::Configuracoes &config)
{
    // The channel font uses family FCanais (default Verdana) and size TCanais (default 10).
    return fonteDaConfiguracao(config, QStringLiteral("FCanais"), QStringLiteral("TCanais"),
                               QStringLiteral("Verdana"), QStringLiteral("10"));
}

} // namespace

const QFont &Canal01::fonteDaLinha(TipoLinha tipo)
{
    const auto &config = cliente().config();
    FontesDasLinhas &f = m_fontesLinhas;
    // The cache is built on first use and rebuilt whenever the configuration's version changes.
    // New lines therefore follow a font change without rereading the settings for every line.
    if (!f.prontas || f.versao != config.versao()) {
        // New lines of the quiz and of the server take the family only, always at 9 points.
        const QString sansSerif = QStringLiteral("MS Sans Serif");
        f.jogador = fonteCanais(config);
        f.pergunta = QFont(config.ler(kFontes, QStringLiteral("FPergunta"), sansSerif));
        f.pergunta.setPointSize(9);
        f.sistema = QFont(config.ler(kFontes, QStringLiteral("FSistema"), sansSerif));
        f.sistema.setPointSize(9);
        f.prontas = true;
        f.versao = config.versao();
    }
    // Player lines, and any type not listed here, get the channel font.
    switch (tipo) {
    case TipoLinha::Pergunta:
        return f.pergunta;
    case TipoLinha::Sistema:
        return f.sistema;
    case TipoLinha::Jogador:
        break;
    }
    return f.jogador;
}

// Reapplies fonts to lines already shown. Unlike fonteDaLinha, question and system lines here take
// their sizes from TPergunta and TSistema, default 9.
void Canal01::AlterarFonte()
{
    const auto &config = cliente().config();
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    const QString nove = QStringLiteral("9");
    const QFont canais = fonteCanais(config);
    const QFont pergunta = fonteDaConfiguracao(config, QStringLiteral("FPergunta"),
                                               QStringLiteral("TPergunta"), sansSerif, nove);
    const QFont sistema = fonteDaConfiguracao(config, QStringLiteral("FSistema"),
                                              QStringLiteral("TSistema"), sansSerif, nove);
    // Walks the lines after minimo up to the newest and skips indices with no line.
    // OrganizarMensagens runs afterwards because new sizes change the line heights.
    for (int n = m_area->minimo() + 1; n <= m_area->nMensagens(); ++n) {
        const LinhaChat *l = m_area->linha(n);
        if (!l)
            continue;
        m_area->definirFonte(n, l->tipo == TipoLinha::Pergunta  ? pergunta
                                : l->tipo == TipoLinha::Sistema ? sistema
                                                                : canais);
    }
    OrganizarMensagens();
}

} // namespace marapa::quiz

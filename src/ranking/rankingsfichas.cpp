// Player profiles: the profile windows, the nickname dialog and the player popup's items.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/canais.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"
#include "platform/arquivos.h"
#include "platform/dialogos.h"
#include "ranking/ficha.h"
#include "ranking/qequipe.h"
#include "ranking/rankings.h"
#include "ranking/verficha.h"

#include <QAction>
#include <QFileInfo>

namespace marapa::ranking {

// Wires the main window's profile actions and nickname prompt to this object, then routes the
// fi…fif replies from the server into the open profile windows. Only the fi and fia handlers call
// restaurarPonteiro after handing on the reply.
void Rankings::registrarFichas()
{
    // An empty nickname asks for nothing; the window PedirFicha returns is not needed here.
    const auto ficha = [this](const QString &apelido) {
        if (!apelido.isEmpty())
            PedirFicha(apelido);
    };
    m_mdi.definirAcao(QStringLiteral("abrirFicha"), ficha);
    // This action ignores its argument and reads the popup's Tag instead, which may carry a room
    // as "nickname:id".
    m_mdi.definirAcao(QStringLiteral("mnu_Ficha"),
                      [this](const QString &) { verificarFicha(m_mdi.mnu_Apelido()->Tag); });
    m_mdi.definirAcao(QStringLiteral("mnu_Desempenho"),
                      [this](const QString &apelido) { desempenho(apelido); });
    m_mdi.setPerguntaApelido(
        [this](const QString &acao, const QString &pergunta, const QString &titulo,
               QString &resposta) { return perguntarApelido(acao, pergunta, titulo, resposta); });

    core::Despachante &d = m_cliente.despachante;
    // In every reply args[1] is the nickname, which paraFicha uses to find the window.
    d.registrar(QStringLiteral("fi"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fi(c.args); });
        m_mdi.restaurarPonteiro();
    });
    d.registrar(QStringLiteral("fia"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fia(c.args); });
        m_mdi.restaurarPonteiro();
    });
    d.registrar(QStringLiteral("fib"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fib(c.args); });
    });
    d.registrar(QStringLiteral("fic"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fic(c.args); });
    });
    d.registrar(QStringLiteral("fid"), [this](const core::Comando &c) {
        // fid carries a room number in args[2]; the window receives the channel's name, not the
        // number.
        const QString sala =
            m_mdi.canais()->nomeDoCanal(static_cast<int>(protocolo::Val(c.args[2])));
        paraFicha(c, [&sala](Ficha &f) { f.fid(sala); });
    });
    d.registrar(QStringLiteral("fie"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fie(c.args); });
    });
    d.registrar(QStringLiteral("fif"), [this](const core::Comando &c) {
        paraFicha(c, [&c](Ficha &f) { f.fif(c.args); });
    });
}

// The window lookup ignores case, so a reply whose nickname differs only in case still reaches the
// window.
void Rankings::paraFicha(const core::Comando &c, const std::function<void(Ficha &)> &acao)
{
    // Replies for a nickname without an open window are dropped.
    if (Ficha *f = m_fichas.achar(c.args[1]))
        acao(*f);
}

Ficha *Rankings::ficha(const QString &apelido) const
{
    return m_fichas.achar(apelido);
}

Ficha *Rankings::PedirFicha(const QString &apelido)
{
    if (apelido.isEmpty())
        return nullptr;
    // An open window for the nickname is reused; otherwise a new one takes a free entry of
    // m_fichas. Either way it is prepared and a new fi request is sent, so asking twice refreshes
    // the same window.
    Ficha *f = m_fichas.obter(apelido, [this] {
        auto *nova = new Ficha(m_cliente, m_transferencias, salas(), &m_mdi);
        // Closing deletes the window, which clears its QPointer in m_fichas and frees the entry
        // for the next profile.
        nova->setAttribute(Qt::WA_DeleteOnClose);
        connect(nova, &Ficha::equipePedida, this,
                [this](const QString &equipe) { PedirEquipe(equipe, true); });
        // After a profile closes, the main window is activated again.
        connect(nova, &QDialog::finished, &m_mdi, [this] { m_mdi.activateWindow(); });
        return nova;
    });
    f->preparar(apelido);
    m_cliente.EnviarLinha(QStringLiteral("fi ") + apelido);
    m_mdi.setCursor(Qt::BusyCursor);
    return f;
}

void Rankings::verificarFicha(const QString &tagMenu)
{
    // A Tag of "ana:12" gives nickname ana and room 12; without a colon the room is 0 and no room
    // is asked for.
    const QString apelido = tagMenu.section(QLatin1Char(':'), 0, 0);
    const int sala = tagMenu.contains(QLatin1Char(':'))
                         ? static_cast<int>(protocolo::Val(tagMenu.section(QLatin1Char(':'), 1)))
                         : 0;
    Ficha *f = PedirFicha(apelido);
    // The room's entry is found by its id; choosing it asks for that room's scores.
    if (f && sala > 0 && !f->escolherSalaPorId(sala))
        m_cliente.EnviarLinha(QStringLiteral("fia ") + apelido + protocolo::Str(sala));
}

void Rankings::desempenho(const QString &apelido)
{
    if (apelido.isEmpty())
        return;
    // When the tool exists it is started with the nickname as its only argument and its own folder
    // as working folder; without m_transferencias nothing starts.
    const QString ferramenta = plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(),
                                                             QStringLiteral("Extra/ZOruzu.exe"));
    if (!ferramenta.isEmpty() && QFileInfo::exists(ferramenta)) {
        if (m_transferencias)
            m_transferencias->confianca().iniciar(ferramenta, {apelido},
                                                  QFileInfo(ferramenta).absolutePath());
        return;
    }
    // Without the tool the player is asked; only Yes, with m_transferencias present, fetches it,
    // and the tool is not started in this call.
    if (m_cliente.dialogos().Mensagem(
            QStringLiteral("A ferramenta de desempenho desejada não está instalada. Deseja "
                           "instalá-la agora?"),
            plataforma::Botoes::SimNao + plataforma::Botoes::IconePergunta,
            QStringLiteral("Verificar Desempenho de Jogador")) == plataforma::Resposta::Sim &&
        m_transferencias)
        m_transferencias->receberExtra(QStringLiteral("ZOruzu.exe"));
}

bool Rankings::perguntarApelido(const QString &acao, const QString &pergunta, const QString &titulo,
                                QString &resposta)
{
    // "abrirFicha" maps to tag f, "proporChat" to c and every other action to l; VerFicha
    // remembers the nickname only for f and c.
    const QString tag = acao == QLatin1String("abrirFicha")   ? QStringLiteral("f")
                        : acao == QLatin1String("proporChat") ? QStringLiteral("c")
                                                              : QStringLiteral("l");
    VerFicha dialogo(m_cliente.config(), tag, titulo, pergunta, &m_mdi);
    // On cancel resposta is left untouched.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    resposta = dialogo.escolhido();
    return true;
}

} // namespace marapa::ranking

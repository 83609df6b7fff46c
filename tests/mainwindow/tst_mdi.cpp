/*
 * Tests the main window Mdi, with its room list (canais), room windows (salas), status strip
 * (itens), buttons and menus, against a ParRoteirizado server over loopback. init builds a fresh
 * client for each test, waits for its connection and sets phase "0" and the nickname "eu"; cleanup
 * destroys the client before the server. Most server lines are fed straight to the client's
 * dispatcher by tratar, so their effects can be checked on the next line, while the lines the
 * client sends are read back from m_par->linhas or waited for with aguardarLinha. A few tests send
 * over the socket with m_par->enviar instead. Prompts are answered from queued responses in the
 * fake dialogs, which record each request.
 */
#include "apoio/clientecompleto.h"
#include "apoio/parroteirizado.h"
#include "boardgames/canal03.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/botoes.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"
#include "mainwindow/itens.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"
#include "mainwindow/navegadorbanner.h"
#include "mainwindow/salalista.h"
#include "quiz/canal01.h"

#include <QBuffer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

using namespace marapa;

/// The main window with its room list, open rooms and room commands, against a scripted
/// server over loopback.
class TstMdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void entrarPorTipo_data();
    void entrarPorTipo();
    void salaAbertaEAtivadaSemPedirDeNovo();
    void umaSalaDeXadrezPorVez();
    void saidaPropriaFechaEDeslocaEntradas();
    void membrosEAvisos();
    void ausenciaMarcaPrimeiraSala();
    void minimizarMarcaAusencia();
    void roteiroCompletoPeloServidor();
    void sairNaoGravaOpcoesFecharGrava();
    void bannerPedidoRecebidoEMostrado();
    void botaoComCaminhoIniciaPrograma();
    void comandosDeOperador();
    void janelasLadoALado();
    void entradaDeSalaForaDaLista();
    void desconexaoEsvaziaLista();
    void entradaAtivaMinimizaERetorna();
    void salaAbrePronta_data();
    void salaAbrePronta();
    void salaLembraTamanhoEMaximizada_data();
    void salaLembraTamanhoEMaximizada();
    void mensagemDoServidor();
    void listaDeJanelas();

private:
    // Created afresh in init for each test, like m_c.
    std::unique_ptr<teste::ParRoteirizado> m_par;
    std::unique_ptr<teste::ClienteCompleto> m_c;

    // Runs the line through the dispatcher at once, without the socket, so nothing needs waiting
    // for.
    void tratar(const QString &linha) { m_c->base.cliente.despachante.tratar(linha); }
    /// Lists rooms 1..n with these types and names.
    void listar(const QList<std::pair<int, QString>> &salas);
    // Null when the room is not open or is not a Canal01.
    quiz::Canal01 *sala(int canal) const
    {
        return qobject_cast<quiz::Canal01 *>(m_c->mdi.salas().janela(canal));
    }
    // An empty list when the room has no window.
    QStringList mensagens(int canal) const;
    /// The room `tipo` entered as the player does: a click on its entry and the server's
    /// answer. Returns its frame.
    QMdiSubWindow *entrarPeloClique(int canal, int tipo);
};

void TstMdi::init()
{
    // The server is created first, so the client can be given its port.
    m_par = std::make_unique<teste::ParRoteirizado>();
    m_c = std::make_unique<teste::ClienteCompleto>(m_par->porta());
    m_c->cliente.conexao.ConectarServidor();
    QVERIFY(m_par->aguardarConexoes(1));
    // The nickname "eu" lets lines such as "s 2 eu" count as the player's own exit.
    m_c->cliente.conexao.setFase("0");
    m_c->cliente.jogador.Apelido = "eu";
}

// The client goes before the server it is connected to.
void TstMdi::cleanup()
{
    m_c.reset();
    m_par.reset();
}

// Ids follow the order given. For example, {{1, "Cinema"}, {3, "Futuro"}} becomes "c 1 1 1
// :Cinema" and "c 2 3 1 :Futuro".
void TstMdi::listar(const QList<std::pair<int, QString>> &salas)
{
    int id = 0;
    for (const auto &[tipo, nome] : salas)
        tratar(QStringLiteral("c %1 %2 1 :%3").arg(++id).arg(tipo).arg(nome));
}

QStringList TstMdi::mensagens(int canal) const
{
    janelas::JanelaSala *s = m_c->mdi.salas().janela(canal);
    return s ? s->linhas() : QStringList();
}

// Types 0, 1 and 4 open canal_01, type 2 opens canal_02 with the caption "Xadrez", and type 5
// opens canal_03, whose board has 8 or 10 squares per side to match the room name. For type 0 the
// caption is "Bate-papo", whatever the list says. The size column is only read for checkers.
void TstMdi::entrarPorTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<int>("tamanho");

    QTest::newRow("bate-papo") << 0 << "Conversa"
                               << "canal_01"
                               << "Bate-papo" << 0;
    QTest::newRow("quiz") << 1 << "Cinema"
                          << "canal_01"
                          << "Cinema" << 0;
    QTest::newRow("quiz 2") << 4 << "Geral"
                            << "canal_01"
                            << "Geral" << 0;
    QTest::newRow("xadrez") << 2 << "Xadrez Livre"
                            << "canal_02"
                            << "Xadrez" << 0;
    QTest::newRow("damas 64") << 5 << "Damas 64"
                              << "canal_03"
                              << "Damas 64" << 8;
    QTest::newRow("damas 100") << 5 << "Damas 100"
                               << "canal_03"
                               << "Damas 100" << 10;
}

// One confirmation is enough to create the window, show its frame and add a strip entry with the
// same caption.
void TstMdi::entrarPorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, classe);
    QFETCH(QString, legenda);
    QFETCH(int, tamanho);
    listar({{tipo, nome}});
    tratar(QStringLiteral("C 1 %1 0 30 10").arg(tipo));
    janelas::JanelaSala *janela = m_c->mdi.salas().janela(1);
    QVERIFY(janela);
    QCOMPARE(janela->objectName(), classe);
    QCOMPARE(janela->canal(), 1);
    QVERIFY(janela->moldura() && janela->moldura()->isVisible());
    QCOMPARE(janela->moldura()->windowTitle(), legenda);
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 1);
    QCOMPARE(m_c->mdi.itens()->legendaDaEntrada(1), legenda);
    if (auto *damas = qobject_cast<boardgames::Canal03 *>(janela))
        QCOMPARE(damas->tabuleiro()->Tamanho(), tamanho);
    // For quiz rooms the last two numbers of the confirmation, 30 and 10, end up in tmp_limite and
    // Valorizacao.
    if (auto *quiz = qobject_cast<quiz::Canal01 *>(janela)) {
        QCOMPARE(int(quiz->tmp_limite), 30);
        QCOMPARE(int(quiz->Valorizacao), 10);
    }
}

// Choosing a position in the list sends "C 2". Confirmations for rooms 2 and then 1 leave the last
// one opened active.
void TstMdi::salaAbertaEAtivadaSemPedirDeNovo()
{
    listar({{1, "Cinema"}, {1, "Música"}, {3, "Futuro"}});
    const int posicao = m_c->mdi.canais()->posicaoDoCanal(2);
    m_c->mdi.Canal_Escolhido(posicao);
    QVERIFY(m_par->aguardarLinha("C 2"));
    tratar("C 2 1 0 30 10");
    tratar("C 1 1 0 30 10");
    QCOMPARE(m_c->mdi.salaAtiva(), 1);

    // Choosing an open room again only activates it; the 400 ms wait checks that no new line
    // reaches the server.
    const int antes = m_par->linhas.size();
    m_c->mdi.Canal_Escolhido(posicao);
    QCOMPARE(m_c->mdi.salaAtiva(), 2);
    QTest::qWait(400);
    QCOMPARE(m_par->linhas.size(), antes);

    // An unsupported room type asks about updating and leaves at once.
    m_c->base.dialogos.respostas << plataforma::Resposta::Nao;
    tratar("C 3 3 0 0 0");
    QVERIFY(m_par->aguardarLinha("s 3"));
    QCOMPARE(m_c->base.dialogos.pedidos.last().titulo, QString("Versão desatualizada"));
    QVERIFY(!m_c->mdi.salas().janela(3));
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 2);
}

// The player is in chess room 1 when choosing room 2, so "s 1" must come before "C 2" in the lines
// sent.
void TstMdi::umaSalaDeXadrezPorVez()
{
    listar({{2, "Xadrez Livre"}, {2, "Xadrez Rápido"}});
    tratar("C 1 2 0 0 0");
    m_c->mdi.Canal_Escolhido(m_c->mdi.canais()->posicaoDoCanal(2));
    QVERIFY(m_par->aguardarLinha("C 2"));
    // The chess room the player is in is left before the other one is entered.
    const int saida = m_par->linhas.indexOf("s 1");
    QVERIFY(saida >= 0);
    QVERIFY(saida < m_par->linhas.indexOf("C 2"));
}

// The player's own "s 2" removes entry 2. Room 3 moves to entry 2 with its caption.
void TstMdi::saidaPropriaFechaEDeslocaEntradas()
{
    listar({{0, "Conversa"}, {1, "Cinema"}, {2, "Xadrez Livre"}});
    tratar("C 1 0 0 0 0");
    tratar("C 2 1 0 30 10");
    tratar("C 3 2 0 0 0");
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 3);
    QPointer<QMdiSubWindow> moldura = m_c->mdi.salas().janela(2)->moldura();

    tratar("s 2 eu");
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 2);
    QCOMPARE(m_c->mdi.itens()->canalDaEntrada(1), 1);
    QCOMPARE(m_c->mdi.itens()->canalDaEntrada(2), 3);
    QCOMPARE(m_c->mdi.itens()->legendaDaEntrada(2), QString("Xadrez"));
    QVERIFY(!m_c->mdi.salas().janela(2));
    // The frame is destroyed later rather than at once, so a QPointer is polled until it becomes
    // null.
    QTRY_VERIFY(moldura.isNull());

    // Closing a room window hides it and tells the server; the window stays until confirmed.
    janelas::JanelaSala *xadrez = m_c->mdi.salas().janela(3);
    xadrez->moldura()->close();
    QVERIFY(m_par->aguardarLinha("s 3"));
    QVERIFY(m_c->mdi.salas().janela(3));
    QVERIFY(!xadrez->moldura()->isVisible());
}

// Three members join and two leave, so one remains in the room's player list. The list entry shows
// the count from "n 1 3".
void TstMdi::membrosEAvisos()
{
    listar({{1, "Cinema"}, {7, "Estranha"}});
    tratar("C 1 1 0 30 10");
    tratar("= 1 eu 120");
    tratar("= 1 ana 30");
    tratar("+ 1 bia 0");
    tratar("s 1 ana :caiu");
    tratar("s 1 bia");
    tratar("ms 1 :Rodada nova");
    tratar("n 1 3");
    QCOMPARE(m_c->base.cliente.jogador.pontosNaSala(1), 120);
    QCOMPARE(mensagens(1),
             QStringList({"Você entrou no canal", "bia entrou nesta sala",
                          "ana deixou esta sala (caiu)", "bia deixou esta sala", "Rodada nova"}));
    // The message at index 2 in the room is drawn in (0, 128, 0).
    QCOMPARE(sala(1)->corDaMensagem(2), QColor(0, 128, 0));
    QCOMPARE(sala(1)->jogadores().nJogadores(), 1);
    QCOMPARE(m_c->mdi.canais()->jogadoresNaPosicao(m_c->mdi.canais()->posicaoDoCanal(1)),
             QString("Jogadores: 3"));

    // A line naming the player beeps once; a room of a kind this client lacks is reported.
    tratar("m ana 1 :Oi EU, tudo bem?");
    QCOMPARE(m_c->base.som.bipes, 1);
    // Room 2 was listed with type 7, so member data for it brings up the unsupported-room message.
    tratar("= 2 ana 1");
    QCOMPARE(m_c->base.dialogos.textos().last(),
             QString("Recebido informações de canal não suportado. Ignorado."));
    // Ids the list never had are skipped.
    tratar("= 9 ana 1");
    tratar("m ana 9 :nada");
    QCOMPARE(m_c->base.dialogos.pedidos.size(), 1);
}

// ana is in all three rooms. Room 1 is checkers, so the away mark must land on room 2, the first
// other room listing ana, and not on room 3.
void TstMdi::ausenciaMarcaPrimeiraSala()
{
    listar({{5, "Damas 64"}, {1, "Cinema"}, {1, "Música"}});
    tratar("C 1 5 0 0 0");
    tratar("C 2 1 0 0 0");
    tratar("C 3 1 0 0 0");
    for (int canal : {1, 2, 3})
        tratar(QStringLiteral("= %1 ana 0").arg(canal));
    QSignalSpy amigos(&m_c->mdi, &janelas::Mdi::ausenciaMudou);

    tratar("aw -ana");
    // Quiz rooms keep the italic flag on their player list; other rooms show it in the font of
    // their tree widget's first item.
    const auto italico = [this](int canal) {
        if (quiz::Canal01 *quiz = sala(canal))
            return quiz->jogadores().linha(1).italico;
        auto *lista = qobject_cast<janelas::SalaLista *>(m_c->mdi.salas().janela(canal));
        return lista->jogadores()->topLevelItem(0)->font(0).italic();
    };
    QVERIFY(!italico(1)); // checkers rooms are not looked at
    QVERIFY(italico(2));
    QVERIFY(!italico(3)); // only the first room that lists the player
    QCOMPARE(amigos.count(), 1);
    // ausenciaMudou fires once, with the nickname and true for away.
    QCOMPARE(amigos.first(), QVariantList({"ana", true}));
    tratar("aw +ana");
    QVERIFY(!italico(2));
}

// Minimizing sends "A -" and restoring sends "A +". Going from normal to maximized sends no second
// "A +", which the 400 ms wait confirms.
void TstMdi::minimizarMarcaAusencia()
{
    m_c->mdi.showNormal();
    m_c->mdi.showMinimized();
    QVERIFY(m_par->aguardarLinha("A -"));
    m_c->mdi.showNormal();
    QVERIFY(m_par->aguardarLinha("A +"));
    m_c->mdi.showMaximized();
    QTest::qWait(400);
    QCOMPARE(m_par->linhas.count("A +"), 1);

    // Nobody logged in: nothing is sent.
    m_c->base.cliente.jogador.Apelido.clear();
    m_c->mdi.showMinimized();
    QTest::qWait(400);
    QCOMPARE(m_par->linhas.count("A -"), 1);
}

// This test goes over the socket. After the list, "P 5" is answered with "P 5", and the room list
// menu item becomes checked.
void TstMdi::roteiroCompletoPeloServidor()
{
    m_par->enviar("c 1 0 0 :Conversa\nc 2 1 3 :Cinema\nc 3 1 1 sala.icone.1 :Música\nP 5\n");
    QTRY_COMPARE(m_c->mdi.canais()->nSalas(), 3);
    QVERIFY(m_par->aguardarLinha("P 5"));
    QVERIFY(m_c->mdi.item("mnu_Canais")->isChecked());

    m_c->mdi.Canal_Escolhido(m_c->mdi.canais()->posicaoDoCanal(2));
    QVERIFY(m_par->aguardarLinha("C 2"));
    m_par->enviar("C 2 1 0 30 10\n= 2 eu 5\n= 2 ana 7\nm ana 2 :bom dia\n");
    QTRY_VERIFY(sala(2) && mensagens(2).contains("ana: bom dia"));
    QCOMPARE(sala(2)->jogadores().nJogadores(), 2);

    // Return in the room's text box sends the text as an "M 2" line.
    sala(2)->txt()->setText("olá a todos");
    QTest::keyClick(sala(2)->txt(), Qt::Key_Return);
    QVERIFY(m_par->aguardarLinha("M 2 :olá a todos"));

    m_par->enviar("s 2 eu\n");
    QTRY_VERIFY(!m_c->mdi.salas().janela(2));
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 0);
}

// Sair sends ". Cliente fechado!" and calls the shutdown callback without saving the photo option.
// close() calls the callback again, saves the option and the toolbar state, and sends a disconnect
// request.
void TstMdi::sairNaoGravaOpcoesFecharGrava()
{
    int encerramentos = 0;
    m_c->mdi.setEncerrar([&] { ++encerramentos; });
    auto &config = m_c->base.config;
    QVERIFY(!m_c->mdi.item("mnu_FotosMsg")->isChecked());
    m_c->mdi.item("mnu_FotosMsg")->setChecked(true);

    m_c->mdi.item("mnu_Sair")->trigger();
    QVERIFY(m_par->aguardarLinha(". Cliente fechado!"));
    QCOMPARE(encerramentos, 1);
    QVERIFY(!config.existe("Opcoes", "VisualizarFotos"));

    m_c->mdi.close();
    QCOMPARE(encerramentos, 2);
    QVERIFY(config.lerBooleano("Opcoes", "VisualizarFotos", false));
    QVERIFY(m_par->aguardarLinha(". :Cliente requisitou desconexão"));
    QVERIFY(!config.ler("BarraDeFerramentas", "mdi").isEmpty());
}

// "b 1 promo.png" makes the client request the file. The transfer then runs in steps: "aBanner"
// with the byte count, "aR 0" from the client, the data in one "aX" line, "aR" with the byte count
// received, and "aF" to finish. The file is saved under the temporary folder's Banner directory
// and shown.
void TstMdi::bannerPedidoRecebidoEMostrado()
{
    listar({{1, "Cinema"}});
    tratar("C 1 1 0 30 10");
    tratar("b 1 promo.png");
    QVERIFY(m_par->aguardarLinha("aI 2 :promo.png"));

    QImage imagem(20, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    imagem.save(&buffer, "PNG");
    m_par->enviar("aBanner " + QByteArray::number(png.size()) + " promo.png\n");
    QVERIFY(m_par->aguardarLinha("aR 0"));
    // The PNG bytes may contain newline bytes; the extra newlines after them are part of what the
    // client is given to read.
    m_par->enviar("aX" + png + "\n\n\n");
    QVERIFY(m_par->aguardarLinha("aR " + QString::number(png.size())));
    m_par->enviar("aF \n");
    QTRY_VERIFY(sala(1)->ie()->isVisible());
    QVERIFY(sala(1)->ie()->source().toLocalFile().endsWith("Banner/promo.png"));
    QVERIFY(QFile::exists(m_c->base.cliente.pastas().naTemporaria("Banner/promo.png")));

    // Shown again from the stored file: the page names it, escaped.
    tratar("b 1 promo.png");
    QVERIFY(sala(1)->ie()->source().toLocalFile().endsWith("Banner/promo.png.html"));
}

// Writes a real file at the program path before the button is added.
void TstMdi::botaoComCaminhoIniciaPrograma()
{
    const QString programa = m_c->base.cliente.pastas().naAplicacao("Extra/Arquivo.exe");
    QDir().mkpath(QFileInfo(programa).absolutePath());
    QFile arquivo(programa);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("#!/bin/sh\n");
    arquivo.close();
    QAction *botao = m_c->mdi.botoes()->adicionar("Arquivo.exe", QIcon(), "Arquivo", programa);

    // The player is asked the first time, and nothing starts on a refusal.
    m_c->base.dialogos.respostas << plataforma::Resposta::Nao << plataforma::Resposta::Sim;
    botao->trigger();
    QVERIFY(m_c->base.lancador.inicios.isEmpty());
    botao->trigger();
    QCOMPARE(m_c->base.lancador.inicios.size(), 1);
    QCOMPARE(m_c->base.lancador.inicios.first().programa, programa);
    QCOMPARE(m_c->base.dialogos.pedidos.size(), 2);
    botao->trigger();
    QCOMPARE(m_c->base.lancador.inicios.size(), 2);
    QCOMPARE(m_c->base.dialogos.pedidos.size(), 2);
}

// The operator items stay hidden until "O +".
void TstMdi::comandosDeOperador()
{
    janelas::MenuApelido *menu = m_c->mdi.mnu_Apelido();
    QVERIFY(!menu->item("mnu_Operador")->isVisible());
    tratar("O +");
    QVERIFY(menu->item("mnu_Operador")->isVisible());
    QVERIFY(menu->item("mnu_ODiv")->isVisible());

    using plataforma::Resposta::Nao;
    using plataforma::Resposta::Sim;
    auto &d = m_c->base.dialogos;
    // The menu's Tag holds the nickname and the room as "ana:3".
    menu->Tag = "ana:3";
    // A No to the "Operador - Marapa" confirmation sends nothing. The next attempt gets Yes and
    // then the reason text for "Expulsar jogador", which goes into the "oE" line.
    d.respostas << Nao;
    menu->item("OP_Desconectar")->trigger();
    d.respostas << Sim;
    d.entradas << "Chega de spam";
    menu->item("OP_Desconectar")->trigger();
    QVERIFY(m_par->aguardarLinha("oE ana :Chega de spam"));
    QCOMPARE(d.pedidos.at(d.pedidos.size() - 2).titulo, QString("Operador - Marapa"));
    QCOMPARE(d.pedidos.last().titulo, QString("Expulsar jogador"));

    // A cancelled prompt still sends the line, with no text.
    menu->item("OP_ExpSala")->trigger();
    QVERIFY(m_par->aguardarLinha("oES ana 3 :"));
    d.respostas << Sim;
    menu->item("OP_Banir")->trigger();
    QVERIFY(m_par->aguardarLinha("oB +ana"));

    // Without a room in the Tag there is no one to expel from a room.
    menu->Tag = "bia";
    menu->item("OP_ExpSala")->trigger();
    QTest::qWait(400);
    QCOMPARE(m_par->linhas.filter("oE").size(), 2);
    QCOMPARE(m_par->linhas.count("oE ana :Chega de spam"), 1);
}

// Tiling two rooms: vertically each takes the full viewport height and their widths add up to its
// width; horizontally the other way round. In both layouts the rooms do not overlap.
void TstMdi::janelasLadoALado()
{
    m_c->mdi.resize(1000, 700);
    listar({{0, "Conversa"}, {1, "Cinema"}});
    tratar("C 1 0 0 0 0");
    tratar("C 2 1 0 30 10");
    QMdiSubWindow *a = m_c->mdi.salas().janela(1)->moldura();
    QMdiSubWindow *b = m_c->mdi.salas().janela(2)->moldura();
    const QSize area = m_c->mdi.area()->viewport()->size();

    m_c->mdi.item("mnu_Vertical")->trigger();
    QCOMPARE(a->height(), area.height());
    QCOMPARE(b->height(), area.height());
    QCOMPARE(a->width() + b->width(), area.width());
    QVERIFY(!a->geometry().intersects(b->geometry()));

    m_c->mdi.item("mnu_Horizontal")->trigger();
    QCOMPARE(a->width(), area.width());
    QCOMPARE(b->width(), area.width());
    QCOMPARE(a->height() + b->height(), area.height());
    QVERIFY(!a->geometry().intersects(b->geometry()));
}

// A confirmation for id 9, which the list lacks, makes the client leave room 9, shows a message
// and opens no subwindow.
void TstMdi::entradaDeSalaForaDaLista()
{
    listar({{1, "Cinema"}});
    tratar("C 9 1 0 30 10");
    QVERIFY(m_par->aguardarLinha("s 9"));
    QVERIFY(m_c->base.dialogos.textos().last().startsWith("Não foi possível entrar na sala "));
    QVERIFY(!m_c->mdi.salas().janela(9));
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 0);
    QVERIFY(m_c->mdi.area()->subWindowList().isEmpty());

    // A confirmation that names another type than the list: the window follows the confirmation
    // and is still found by its id.
    tratar("C 1 5 0 0 0");
    QVERIFY(qobject_cast<boardgames::Canal03 *>(m_c->mdi.salas().janela(1)));
    tratar("s 1 eu");
    QVERIFY(!m_c->mdi.salas().janela(1));
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 0);
}

void TstMdi::desconexaoEsvaziaLista()
{
    // Being identified is what puts a line into the report window that the test waits for.
    Q_EMIT m_c->login.identificado("eu", true);
    listar({{0, "Conversa"}, {1, "Cinema"}});
    tratar("C 2 1 0 30 10");
    QTRY_COMPARE(m_c->mdi.relatorio()->nLinhas(), 1);
    QPointer<QWidget> moldura = m_c->mdi.relatorio()->parentWidget();
    QVERIFY(moldura);
    QVERIFY(m_c->mdi.item("mnu_Canais")->isChecked());
    QSignalSpy cliques(m_c->mdi.itens(), &janelas::Itens::entradaClicada);
    const QPoint centro = m_c->mdi.itens()->retanguloLegenda(1).center();
    QTest::mouseClick(m_c->mdi.itens(), Qt::LeftButton, {}, centro);
    QCOMPARE(cliques.count(), 1);

    // Disconnecting empties and hides the room list, disables its menu item, destroys the report
    // frame and shows Conectar again.
    m_c->base.cliente.conexao.DesconectarServidor();
    QCOMPARE(m_c->mdi.canais()->nSalas(), 0);
    QVERIFY(!m_c->mdi.canais()->isVisible());
    QVERIFY(!m_c->mdi.item("mnu_Canais")->isChecked());
    QVERIFY(!m_c->mdi.item("mnu_Canais")->isEnabled());
    QTRY_VERIFY(moldura.isNull());
    QVERIFY(m_c->mdi.item("mnu_Conectar")->isVisible());
    // The open room stays in the strip, unusable until the next connection removes it.
    QCOMPARE(m_c->mdi.itens()->nAbertas(), 1);
    QTest::mouseClick(m_c->mdi.itens(), Qt::LeftButton, {}, centro);
    QCOMPARE(cliques.count(), 1);
    QCOMPARE(m_c->mdi.itens()->usuario(), QString("Desconectado"));
}

// Activating the entry of the active room minimizes it, and activating it again restores it.
// Activating another entry switches rooms and leaves room 2 restored.
void TstMdi::entradaAtivaMinimizaERetorna()
{
    listar({{1, "Cinema"}, {1, "Música"}});
    tratar("C 1 1 0 30 10");
    tratar("C 2 1 0 30 10");
    QMdiSubWindow *segunda = m_c->mdi.salas().janela(2)->moldura();
    QCOMPARE(m_c->mdi.salaAtiva(), 2);
    const int k = m_c->mdi.itens()->entradaDoCanal(2);

    m_c->mdi.ativarEntrada(k);
    QVERIFY(segunda->isMinimized());
    m_c->mdi.ativarEntrada(k);
    QVERIFY(!segunda->isMinimized());
    QCOMPARE(m_c->mdi.salaAtiva(), 2);

    m_c->mdi.ativarEntrada(m_c->mdi.itens()->entradaDoCanal(1));
    QCOMPARE(m_c->mdi.salaAtiva(), 1);
    QVERIFY(!segunda->isMinimized());
}

// Null when the client never sends the entry line or no window opens.
QMdiSubWindow *TstMdi::entrarPeloClique(int canal, int tipo)
{
    m_c->mdi.Canal_Escolhido(m_c->mdi.canais()->posicaoDoCanal(canal));
    if (!m_par->aguardarLinha(QStringLiteral("C ") + QString::number(canal)))
        return nullptr;
    tratar(QStringLiteral("C %1 %2 0 30 10").arg(canal).arg(tipo));
    janelas::JanelaSala *janela = m_c->mdi.salas().janela(canal);
    return janela ? janela->moldura() : nullptr;
}

// Chat and quiz rooms are designed at 512x373, chess and checkers at 820x620. Each runs in a large
// and a small main window.
void TstMdi::salaAbrePronta_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("principal");
    QTest::addColumn<QSize>("projetado");

    // The main window maximized on a 1366 x 768 screen, and the size it has when not.
    for (const QSize principal : {QSize(1366, 740), QSize(702, 516)}) {
        const QString tela =
            QStringLiteral(" %1x%2").arg(principal.width()).arg(principal.height());
        QTest::newRow(qPrintable("bate-papo" + tela))
            << 0 << "Bate-papo" << principal << QSize(512, 373);
        QTest::newRow(qPrintable("quiz" + tela))
            << 1 << "Quiz Geral" << principal << QSize(512, 373);
        QTest::newRow(qPrintable("quiz relâmpago" + tela))
            << 4 << "Quiz Relâmpago" << principal << QSize(512, 373);
        QTest::newRow(qPrintable("xadrez" + tela)) << 2 << "Xadrez" << principal << QSize(820, 620);
        QTest::newRow(qPrintable("damas" + tela))
            << 5 << "Damas (64 casas)" << principal << QSize(820, 620);
    }
}

// The room must lie wholly inside the free area, or be maximized there. Its content must be at
// least its designed size, cut down to the area minus the frame's margins. In the 702x516 main
// window the 820x620 rooms cannot fit, so the area-bound size is the one expected.
void TstMdi::salaAbrePronta()
{
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    QFETCH(QSize, principal);
    QFETCH(QSize, projetado);
    // Fresh settings: no room was ever sized.
    m_c->mdi.resize(principal);
    listar({{1, "Quiz de Cinema"}, {tipo, nome}});
    QVERIFY(QTest::qWaitForWindowExposed(&m_c->mdi));
    QMdiSubWindow *moldura = entrarPeloClique(2, tipo);
    QVERIFY(moldura);
    // Lets the frame's placement run before the geometry is read.
    QCoreApplication::processEvents();
    QWidget *sala = moldura->widget();
    const QRect area = m_c->mdi.area()->viewport()->rect();
    const QSize margens = moldura->size() - sala->size();

    // At its designed size, or as much of it as the free area holds; wholly inside the area
    // (maximized there when even its smallest size is too big for it).
    const QRect g = moldura->geometry();
    QVERIFY2(
        area.contains(g) || moldura->isMaximized(),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    const QSize esperado = projetado.boundedTo(area.size() - margens);
    QVERIFY2(sala->width() >= esperado.width() && sala->height() >= esperado.height(),
             qPrintable(QStringLiteral("%1x%2").arg(sala->width()).arg(sala->height())));
    QVERIFY(sala->isVisible());
    // Screenshots are saved only for the large window.
    if (principal.width() > 1000)
        teste::salvarCaptura(m_c->mdi,
                             QStringLiteral("sala-aberta-%1.png").arg(sala->objectName()));

    // The status-strip entry puts it away and brings it back at the same size.
    const QRect antes = moldura->geometry();
    const int k = m_c->mdi.itens()->entradaDoCanal(2);
    m_c->mdi.ativarEntrada(k);
    QTRY_VERIFY(moldura->isHidden());
    m_c->mdi.ativarEntrada(k);
    QTRY_VERIFY(moldura->isVisible());
    QVERIFY(!moldura->isMinimized());
    QCOMPARE(moldura->geometry(), antes);
    QCOMPARE(m_c->mdi.salaAtiva(), 2);
}

void TstMdi::salaLembraTamanhoEMaximizada_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QSize>("escolhido");
    QTest::newRow("quiz") << 1 << QSize(600, 420);
    QTest::newRow("xadrez") << 2 << QSize(700, 500);
    QTest::newRow("damas") << 5 << QSize(680, 480);
}

// A size the player drags to survives leaving and entering again, measured on the content without
// the frame's margins.
void TstMdi::salaLembraTamanhoEMaximizada()
{
    QFETCH(int, tipo);
    QFETCH(QSize, escolhido);
    m_c->mdi.resize(1366, 740);
    listar({{tipo, "Sala"}});
    QVERIFY(QTest::qWaitForWindowExposed(&m_c->mdi));
    QMdiSubWindow *moldura = entrarPeloClique(1, tipo);
    QVERIFY(moldura);
    const QSize margens = moldura->size() - moldura->widget()->size();
    // The player drags the frame's corner, leaves the room and comes back.
    moldura->resize(escolhido + margens);
    tratar("s 1 eu");
    QTRY_VERIFY(!m_c->mdi.salas().janela(1));
    moldura = entrarPeloClique(1, tipo);
    QVERIFY(moldura);
    QCoreApplication::processEvents();
    QVERIFY(!moldura->isMaximized());
    QCOMPARE(moldura->widget()->size(), escolhido);

    // Maximized, it comes back maximized, from the strip as well as the next time.
    moldura->showMaximized();
    const int k = m_c->mdi.itens()->entradaDoCanal(1);
    m_c->mdi.ativarEntrada(k);
    QTRY_VERIFY(moldura->isHidden());
    m_c->mdi.ativarEntrada(k);
    QTRY_VERIFY(moldura->isVisible());
    QVERIFY(moldura->isMaximized());
    tratar("s 1 eu");
    QTRY_VERIFY(!m_c->mdi.salas().janela(1));
    moldura = entrarPeloClique(1, tipo);
    QVERIFY(moldura);
    QTRY_VERIFY(moldura->isMaximized());
}

// The server text is passed on with its markup, as an information message under "Mensagem do
// Servidor".
void TstMdi::mensagemDoServidor()
{
    tratar("mb :<b>Manutenção</b> às 22h");
    QCOMPARE(m_c->base.dialogos.pedidos.size(), 1);
    QCOMPARE(m_c->base.dialogos.pedidos.first().texto, QString("<b>Manutenção</b> às 22h"));
    QCOMPARE(m_c->base.dialogos.pedidos.first().flags, int(plataforma::Botoes::IconeInformacao));
    QCOMPARE(m_c->base.dialogos.pedidos.first().titulo, QString("Mensagem do Servidor"));
}

void TstMdi::listaDeJanelas()
{
    listar({{1, "Cinema & TV"}, {1, "Música"}});
    tratar("C 1 1 0 30 10");
    tratar("C 2 1 0 30 10");
    // The window menu is filled when it is about to show, so the signal is emitted before its
    // actions are read.
    auto *menu = m_c->mdi.findChild<QMenu *>("mnu_Janelas");
    QVERIFY(menu);
    Q_EMIT menu->aboutToShow();
    QPointer<QAction> cinema;
    QPointer<QAction> musica;
    for (QAction *a : menu->actions()) {
        // The "&" in "Cinema & TV" is doubled in the action text so it is not taken as a shortcut
        // marker.
        if (a->text() == "Cinema && TV")
            cinema = a;
        else if (a->text() == "Música")
            musica = a;
    }
    QVERIFY(cinema && musica);
    cinema->trigger();
    QCOMPARE(m_c->mdi.salaAtiva(), 1);

    // The room goes while the menu still lists it: its item does nothing.
    QPointer<QMdiSubWindow> moldura = m_c->mdi.salas().janela(2)->moldura();
    tratar("s 2 eu");
    QTRY_VERIFY(moldura.isNull());
    if (musica)
        musica->trigger();
    QCOMPARE(m_c->mdi.salaAtiva(), 1);
}

QTEST_MAIN(TstMdi)
#include "tst_mdi.moc"

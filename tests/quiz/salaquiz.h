/*
 * Builds one quiz room window on a real client whose connection goes to a local scripted peer,
 * with fake dialogs, clock, launcher and sound. The room environment and keyboard record what the
 * room asks of them. The constructor connects, waits for the peer, sets the phase and nickname,
 * then registers the room factory and the session and quiz commands before the room is created.
 * Tests then feed protocol lines through tratar and move time through avancar.
 */
#pragma once

#include "apoio/falsos.h"
#include "apoio/parroteirizado.h"
#include "core/cliente.h"
#include "core/comandossessao.h"
#include "mainwindow/registrosalas.h"
#include "platform/configuracoes.h"
#include "platform/tecladoqt.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"
#include "quiz/comandosquiz.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace marapa::teste {

/// What a room asks of the main window, recorded; the view options are set by the test.
class AmbienteGravado : public quiz::AmbienteQuiz
{
public:
    quiz::OpcoesExibicao opcoes() const override { return valores; }
    bool pedirSom(const QString &nome) override
    {
        sons << nome;
        // Each request is recorded, and it is refused while ocupado is set.
        return !ocupado;
    }
    void contarJogadores(int, int contagem) override { contagens << contagem; }
    void esquecerSala(int canal) override { esquecidas << canal; }

    quiz::OpcoesExibicao valores;
    QStringList sons;
    QList<int> contagens;
    QList<int> esquecidas;
    bool ocupado = false;
};

/// Synthetic keys that really reach the box, recorded; `alterar` plays a program that expands
/// abbreviations while the keys are typed.
class TecladoFalso : public plataforma::TecladoQt
{
public:
    void digitar(QObject *alvo, const QString &teclas) override
    {
        digitados << teclas;
        // The keys are recorded as asked, while the target receives what alterar returns, when
        // alterar is set.
        plataforma::TecladoQt::digitar(alvo, alterar ? alterar(teclas) : teclas);
    }
    QStringList digitados;
    std::function<QString(const QString &)> alterar;
};

/// One quiz room window of a client connected to a scripted peer, on a clock the test moves.
struct SalaQuiz
{
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before its path is used here, and the
    // fakes exist before cliente takes them.
    plataforma::Configuracoes config{dir.filePath(QStringLiteral("marapa.ini"))};
    DialogosFalsos dialogos;
    RelogioFalso relogio;
    LancadorFalso lancador;
    SomFalso som;
    core::Cliente cliente{
        core::Servicos{config, dialogos, relogio, lancador, som},
        core::Pastas(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("tmp")))};
    ParRoteirizado par;
    AmbienteGravado ambiente;
    TecladoFalso teclado;
    janelas::RegistroSalas salas;
    core::JanelasSessao sessao;
    quiz::Canal01 *sala = nullptr;

    explicit SalaQuiz(int tipo = 1)
    {
        // The Sons folder is where criarSom writes its files.
        QDir(dir.path()).mkpath(QStringLiteral("app/Sons"));
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        cliente.conexao.sck().RemoteHost = QStringLiteral("127.0.0.1");
        cliente.conexao.sck().RemotePort = par.porta();
        cliente.conexao.setServidorPadrao(QStringLiteral("127.0.0.1"), par.porta());
        cliente.conexao.ConectarServidor();
        // Waits until the peer has accepted the client's one connection before the protocol phase
        // is set.
        par.aguardarConexoes(1);
        cliente.conexao.setFase(QStringLiteral("0"));
        cliente.jogador.Apelido = QStringLiteral("eu");
        // The factory ignores its arguments and always builds a Canal01 over this fixture's
        // client, environment and keyboard.
        salas.setFabrica([this](int, const QString &) -> janelas::JanelaSala * {
            return new quiz::Canal01(cliente, ambiente, teclado);
        });
        core::registrarComandosSessao(cliente, sessao);
        quiz::registrarComandosQuiz(cliente, salas, ambiente);
        salas.adicionar(tipo);
        sala = qobject_cast<quiz::Canal01 *>(salas.criar(1, tipo, QStringLiteral("Quiz")));
        // The chat form is set only for room type 0.
        sala->setFormaBatePapo(tipo == 0);
        sala->aoEntrar(30, 10);
        sala->resize(640, 420);
        sala->show();
    }
    // The room is deleted in the destructor body, before the client and fakes it uses are
    // destroyed.
    ~SalaQuiz() { delete sala; }

    void tratar(const QString &linha) { cliente.despachante.tratar(linha); }
    // Only the fake clock moves; nothing runs by itself, so tests call the room's tick afterwards.
    void avancar(qint64 ms) { relogio.ms += ms; }
    void criarSom(const QString &nome)
    {
        QFile arquivo(cliente.pastas().naAplicacao(QStringLiteral("Sons/") + nome));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("RIFF");
    }
};

} // namespace marapa::teste

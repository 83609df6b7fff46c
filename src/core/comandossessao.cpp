/*
 * Registers on the client's dispatcher the handlers for session commands. Each handler reads its
 * arguments from c.args starting at index 1. It acts by showing dialogs, updating the player
 * record or calling a JanelasSessao hook. The handlers capture cliente and janelas by reference,
 * so both must outlive the dispatcher's use of them.
 */
#include "core/comandossessao.h"

#include "core/errosservidor.h"
#include "core/protocolo/numeros.h"
#include "core/trocasenha.h"

namespace marapa::core {

namespace {

using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconeInformacao;
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;

void registrarMensagens(Cliente &cliente, JanelasSessao &janelas)
{
    Despachante &d = cliente.despachante;
    d.registrar(QStringLiteral("mb"), [&cliente](const Comando &c) {
        cliente.dialogos().Mensagem(c.args[1], IconeInformacao,
                                    QStringLiteral("Mensagem do Servidor"));
    });
    d.registrar(QStringLiteral("E"), [&cliente, &janelas](const Comando &c) {
        // Restored before any message box, because an error may answer a request that showed the
        // hourglass.
        janelas.restaurarPonteiro();
        // The follow-up action runs even when the warning has no text and no box is shown.
        const AvisoDeErro aviso = avisoDeErro(c.args[1], c.args[2]);
        if (!aviso.texto.isEmpty())
            cliente.dialogos().Mensagem(aviso.texto, aviso.flags, aviso.titulo);
        switch (aviso.acao) {
        case AvisoDeErro::Acao::FalhaTransferencia:
            janelas.transferenciaFalhou(c.args[2]);
            break;
        case AvisoDeErro::Acao::ArquivoInexistente:
            janelas.arquivoInexistente();
            break;
        case AvisoDeErro::Acao::Configuracoes:
            janelas.abrirConfiguracoes();
            break;
        case AvisoDeErro::Acao::CriarEquipe:
            janelas.abrirCriacaoEquipe();
            break;
        case AvisoDeErro::Acao::FecharCriacaoEquipe:
            janelas.fecharCriacaoEquipe();
            break;
        case AvisoDeErro::Acao::SenhaRecusada:
            TrocaSenha::doCliente(cliente).recusada();
            break;
        case AvisoDeErro::Acao::Nenhuma:
            break;
        }
    });
    d.registrar(QStringLiteral("O"), [&cliente, &janelas](const Comando &c) {
        // Only "+" grants operator; anything else shows the error and leaves Operador unchanged.
        if (c.args[1] == QLatin1String("+")) {
            cliente.jogador.Operador = true;
            janelas.mostrarMenusOperador();
        } else {
            cliente.dialogos().Mensagem(QStringLiteral("Senha incorreta para operador"), IconeErro,
                                        QStringLiteral("Marapa"));
        }
    });
    d.registrar(QStringLiteral("n#"), [&cliente, &janelas](const Comando &c) {
        const int r = cliente.dialogos().Mensagem(
            QStringLiteral(
                "Há uma nova versão da Marapa disponível. Deseja atualizar a sua versão?"),
            SimNao + IconePergunta, QStringLiteral("Marapa"));
        // The version goes on only if the player answers Sim.
        if (r == plataforma::Resposta::Sim)
            janelas.atualizarVersao(c.args[1]);
    });
}

void registrarConexao(Cliente &cliente, JanelasSessao &janelas)
{
    Despachante &d = cliente.despachante;
    // Keep-alive: answered with the same value.
    d.registrar(QStringLiteral("P"), [&cliente](const Comando &c) {
        cliente.EnviarLinha(QStringLiteral("P ") + c.args[1]);
    });
    d.registrar(QStringLiteral("x"), [&cliente, &janelas](const Comando &) {
        // Probe at 36000.250 and reply at 36000.400 gives "0.150 segundos (LAG)"; any positive
        // delay is tagged. With no probe outstanding, sondaAtraso is 0 and the time since midnight
        // is shown.
        const double atraso = cliente.relogio().segundosDesdeMeiaNoite() - cliente.sondaAtraso;
        QString texto = QString::number(atraso, 'f', 3) + QStringLiteral(" segundos");
        if (atraso > 0)
            texto += QStringLiteral(" (LAG)");
        janelas.mostrarAtraso(texto);
        cliente.sondaAtraso = 0;
    });
    // Accepted and ignored, so the command has a handler but no effect.
    d.registrar(QStringLiteral("xarb"), [](const Comando &) {});
}

/// Reads the "conf" flag letters: "+" and "-" set the current value, "m" applies it.
void lerConf(Jogador &jogador, const QString &letras)
{
    // Starts true: "m" sets MostrarEMail true, "-m" sets it false, "-+m" sets it true, and other
    // letters are ignored.
    bool valor = true;
    for (const QChar letra : letras) {
        if (letra == QLatin1Char('+'))
            valor = true;
        else if (letra == QLatin1Char('-'))
            valor = false;
        else if (letra == QLatin1Char('m'))
            jogador.MostrarEMail = valor;
    }
}

void registrarPerfil(Cliente &cliente)
{
    Despachante &d = cliente.despachante;
    Jogador &j = cliente.jogador;
    // Registers a handler that stores the first argument in the given text field of the player,
    // through a pointer to member.
    const auto texto = [&d](const char *token, QString Jogador::*campo, Jogador &j) {
        d.registrar(QString::fromLatin1(token),
                    [&j, campo](const Comando &c) { j.*campo = c.args[1]; });
    };
    texto("@", &Jogador::Nome, j);
    texto("%", &Jogador::EMail, j);
    texto("\\", &Jogador::Homepage, j);
    texto("]", &Jogador::Cidade, j);
    texto("<", &Jogador::Estado, j);
    d.registrar(QStringLiteral("-"), [&j](const Comando &c) {
        const QDate data = lerData(c.args[1]);
        // A date that does not parse leaves Nascimento as it was.
        if (data.isValid())
            j.Nascimento = data;
    });
    d.registrar(QStringLiteral("["),
                [&j](const Comando &c) { j.Masculino = c.args[1] == QLatin1String("1"); });
    d.registrar(QStringLiteral("|"), [&j](const Comando &c) {
        // The parsed number is narrowed to 32 bits.
        j.Notificacoes = static_cast<qint32>(protocolo::Val(c.args[1]));
    });
    d.registrar(QStringLiteral("conf"), [&j](const Comando &c) { lerConf(j, c.args[1]); });
    d.registrar(QStringLiteral("_"),
                [&cliente](const Comando &c) { cliente.oferecerAplicativo(c.args[1]); });
}

} // namespace

QDate lerData(const QString &texto)
{
    // Day first, as the server writes it; ISO dates are accepted too.
    for (const char *formato : {"d/M/yyyy", "yyyy-MM-dd", "d-M-yyyy", "d.M.yyyy"}) {
        const QDate data = QDate::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (data.isValid())
            return data;
    }
    return {};
}

void registrarComandosSessao(Cliente &cliente, JanelasSessao &janelas)
{
    registrarMensagens(cliente, janelas);
    registrarConexao(cliente, janelas);
    registrarPerfil(cliente);
}

} // namespace marapa::core

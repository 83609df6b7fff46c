/*
 * Registers the quiz server commands with the client's dispatcher and turns each one into calls on
 * the quiz room it names. Every handler finds its room from args[1] through the room registry and
 * does nothing when that is not a quiz room. A question arrives plain when its key field is "-",
 * and letter-coded otherwise. "p" carries the key itself, while "pA" carries a number that
 * ChaveDoNumero turns into a key, plus the elapsed time. After each new question, the sound files
 * are checked and at most one missing file is requested.
 */
#include "quiz/comandosquiz.h"

#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/registrosalas.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"
#include "quiz/quadroarena.h"

#include <QFileInfo>

namespace marapa::quiz {

// The sounds the room plays, checked by VerificarSons in this order.
const char *const kSonsQuiz[5] = {"pergunta.wav", "pontoadversario.wav", "tempo.wav",
                                  "pontoseu.wav", "mensagem.wav"};

namespace {

Canal01 *salaQuiz(janelas::RegistroSalas &salas, const QString &id)
{
    // qobject_cast yields null when the id names no window or a window of another kind.
    return qobject_cast<Canal01 *>(salas.janela(static_cast<int>(protocolo::Val(id))));
}

/// Decodes a letter-coded question and drops the blank an odd-length text was padded with.
std::optional<QString> decodificarPergunta(const QString &letras, const QString &chave)
{
    std::optional<QString> texto = cifras::DecodificarLetras(letras, chave);
    // Only one trailing blank is removed.
    if (texto && texto->endsWith(QLatin1Char(' ')))
        texto->chop(1);
    return texto;
}

} // namespace

std::optional<QString> perguntaDe(const QString &chave, const QString &texto)
{
    if (chave == QLatin1String("-"))
        return texto;
    return decodificarPergunta(texto, chave);
}

std::optional<QString> perguntaEmAndamentoDe(const QString &numeroChave, const QString &texto)
{
    if (numeroChave == QLatin1String("-"))
        return texto;
    return decodificarPergunta(texto, cifras::ChaveDoNumero(protocolo::Val(numeroChave)));
}

std::optional<QString> VerificarSons(core::Cliente &cliente, AmbienteQuiz &ambiente)
{
    // Stops at the first missing file. It returns the name when pedirSom accepts the request and
    // nothing otherwise, so later missing files wait for a later question.
    for (const char *som : kSonsQuiz) {
        const QString nome = QString::fromLatin1(som);
        if (QFileInfo::exists(cliente.pastas().naAplicacao(QStringLiteral("Sons/") + nome)))
            continue;
        // One file per question, and only while nothing else is in transit.
        if (ambiente.pedirSom(nome))
            return nome;
        return std::nullopt;
    }
    return std::nullopt;
}

void registrarComandosQuiz(core::Cliente &cliente, janelas::RegistroSalas &salas,
                           AmbienteQuiz &ambiente)
{
    core::Despachante &d = cliente.despachante;
    d.registrar(QStringLiteral("p"), [&cliente, &salas, &ambiente](const core::Comando &c) {
        Canal01 *sala = salaQuiz(salas, c.args[1]);
        if (!sala)
            return;
        if (const auto perg = perguntaDe(c.args[2], c.args[3]))
            sala->Perguntar(*perg);
        // The question sound and the file check run even when the question could not be decoded.
        sala->tocar(QStringLiteral("pergunta.wav"));
        VerificarSons(cliente, ambiente);
    });
    d.registrar(QStringLiteral("pA"), [&salas](const core::Comando &c) {
        Canal01 *sala = salaQuiz(salas, c.args[1]);
        if (!sala)
            return;
        const auto perg = perguntaEmAndamentoDe(c.args[3], c.args[4]);
        // An in-progress question that cannot be decoded is ignored entirely.
        if (perg)
            sala->PerguntarEmAndamento(*perg, static_cast<double>(protocolo::Val(c.args[2])));
    });
    d.registrar(QStringLiteral("qa"), [&salas](const core::Comando &c) {
        if (Canal01 *sala = salaQuiz(salas, c.args[1]))
            sala->frm_Arena()->anunciar(c.args[2], c.args[3], c.args[4]);
    });
    d.registrar(QStringLiteral("qap"), [&salas](const core::Comando &c) {
        if (Canal01 *sala = salaQuiz(salas, c.args[1]))
            sala->frm_Arena()->posicionar(c.args[2], c.args[3], c.args[4]);
    });
    d.registrar(QStringLiteral("qaf"), [&salas](const core::Comando &c) {
        Canal01 *sala = salaQuiz(salas, c.args[1]);
        if (!sala)
            return;
        // "-" ends the arena, and an empty nickname is ignored.
        if (c.args[2] == QLatin1String("-"))
            sala->Finalizar_Arena(QStringLiteral("-"), QString());
        else if (!c.args[2].isEmpty())
            sala->Finalizar_Arena(c.args[2], c.args[3]);
    });
    d.registrar(QStringLiteral("f"), [&salas](const core::Comando &c) {
        Canal01 *sala = salaQuiz(salas, c.args[1]);
        // An empty nickname is ignored; the time-out marker "*" is handled inside Resposta.
        if (sala && !c.args[2].isEmpty())
            sala->Resposta(c.args[2], c.args[3]);
    });
}

} // namespace marapa::quiz

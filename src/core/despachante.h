#pragma once

#include "core/conexao.h"
#include "core/protocolo/argumentos.h"
#include "platform/dialogos.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace marapa::core {

/// One incoming command: its token, the whole line and its arguments. It refers to the
/// dispatcher's own copies, which the next line reuses: a handler copies what it keeps.
struct Comando
{
    const QString &token;
    const QString &linha;
    const protocolo::Argumentos &args;
};

/// The receive loop: takes complete lines from the connection and hands each to the handler
/// of its token. Tokens are compared exactly and case-sensitively.
class Despachante : public QObject
{
    Q_OBJECT

public:
    using Manipulador = std::function<void(const Comando &)>;
    /// Offers an unknown line to the extra applications; true when one took it.
    using OfertaExtensao = std::function<bool(const QString &token, const QString &linha)>;

    Despachante(Conexao &conexao, plataforma::Dialogos &dialogos, QObject *parent = nullptr);

    /// Every token the server may send; each has a handler slot from the start.
    static const QStringList &tokensConhecidos();

    /// Sets the handler of a token (replacing the one it had).
    void registrar(const QString &token, Manipulador manipulador);
    bool conhece(const QString &token) const { return m_tabela.contains(token); }
    void setOfertaExtensao(OfertaExtensao oferta) { m_oferta = std::move(oferta); }

    /// Runs until no complete line is waiting; never entered twice.
    void ProcessarComandos();
    /// Hands one line to the handler of its token, as the loop does.
    void tratar(const QString &linha);
    /// Called by a handler: the loop ends after it returns.
    void interromper() { m_interromper = true; }

private:
    void executar(const Comando &comando, const Manipulador *manipulador);
    const Manipulador *manipuladorDe(const QString &token) const;

    Conexao &m_conexao;
    plataforma::Dialogos &m_dialogos;
    QHash<QString, Manipulador> m_tabela;
    /// The token of the previous line, shared when the next one has the same (runs of chat).
    QString m_ultimoToken;
    /// The handler of m_ultimoToken (null: none); looked up again after registrar().
    const Manipulador *m_manipuladorDoUltimo = nullptr;
    bool m_ultimoResolvido = false;
    OfertaExtensao m_oferta;
    bool m_interromper = false;
};

} // namespace marapa::core

/*
 * Test doubles for the message box and the secret store. DialogosFalsos logs each message and
 * prompt, can keep a message open by running a nested event loop until a timer or fecharMensagem
 * ends it, and then answers from its queue or by the button set. SegredosFalsos keeps passwords in
 * a hash and delivers each answer later, on the event loop or when liberar runs.
 */
#include "apoio/falsos.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace marapa::teste {

int DialogosFalsos::Mensagem(const QString &texto, int flags, const QString &titulo)
{
    pedidos.append({texto, flags, titulo});
    if (aoMostrar)
        aoMostrar(pedidos.last());
    // Exit code 1 means the timer ran out and the queued answer is used; 0 means fecharMensagem
    // closed it, which returns Nenhuma without taking from the queue.
    if (const int ms = manterAberta.value(texto); ms > 0) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, [&laco] { laco.exit(1); });
        m_abertas.append({texto, &laco});
        const bool fechadaPeloPrograma = laco.exec() == 0;
        m_abertas.removeOne(QPair<QString, QEventLoop *>(texto, &laco));
        if (fechadaPeloPrograma)
            return plataforma::Resposta::Nenhuma;
    }
    if (!respostas.isEmpty())
        return respostas.dequeue();
    // The low three bits pick the button set, and the default is the last button of that set.
    switch (flags & 7) {
    case plataforma::Botoes::OKCancelar:
    case plataforma::Botoes::SimNaoCancelar:
    case plataforma::Botoes::RepetirCancelar:
        return plataforma::Resposta::Cancelar;
    case plataforma::Botoes::SimNao:
        return plataforma::Resposta::Nao;
    case plataforma::Botoes::AbortarRepetirIgnorar:
        return plataforma::Resposta::Ignorar;
    default:
        return plataforma::Resposta::OK;
    }
}

void DialogosFalsos::fecharMensagem(const QString &texto)
{
    // Every open box with that text is closed, each adding the text to fechadasPeloPrograma.
    for (const auto &[aberta, laco] : std::as_const(m_abertas)) {
        if (aberta == texto) {
            fechadasPeloPrograma << texto;
            laco->exit(0);
        }
    }
}

bool DialogosFalsos::Entrada(const QString &pergunta, const QString &titulo, QString &resposta)
{
    // Prompts are logged with flags -1; an empty queue answers as a cancelled prompt.
    pedidos.append({pergunta, -1, titulo});
    if (entradas.isEmpty())
        return false;
    resposta = entradas.dequeue();
    return true;
}

QStringList DialogosFalsos::textos() const
{
    QStringList t;
    for (const Pedido &p : pedidos)
        t << p.texto;
    return t;
}

void SegredosFalsos::responder(QObject *contexto, std::function<void()> resposta)
{
    // Neither the asker nor this store may be gone when the answer runs.
    QPointer<QObject> vivo(contexto);
    QPointer<QObject> loja(this);
    auto entregar = [vivo, loja, resposta = std::move(resposta)] {
        if (vivo && loja)
            resposta();
    };
    // Held answers wait for liberar; otherwise a zero timer tied to contexto delivers them once
    // the event loop runs.
    if (reter)
        m_retidas.append(std::move(entregar));
    else
        QTimer::singleShot(0, contexto, std::move(entregar));
}

int SegredosFalsos::liberar()
{
    // The list is taken out first, so an answer asked for during delivery while reter is set waits
    // for the next liberar.
    const QList<std::function<void()>> retidas = std::exchange(m_retidas, {});
    for (const auto &entregar : retidas)
        entregar();
    return static_cast<int>(retidas.size());
}

void SegredosFalsos::ler(const QString &apelido, QObject *contexto, AoLer resposta)
{
    operacoes << QStringLiteral("ler ") + apelido;
    responder(contexto, [this, apelido, resposta = std::move(resposta)] {
        // indisponivel is read when the answer runs, not when it was asked for.
        if (indisponivel)
            resposta(Estado::Indisponivel, QString());
        else if (!senhas.contains(apelido))
            resposta(Estado::Ausente, QString());
        else
            resposta(Estado::Ok, senhas.value(apelido));
    });
}

void SegredosFalsos::gravar(const QString &apelido, const QString &senha, QObject *contexto,
                            AoConcluir resposta)
{
    operacoes << QStringLiteral("gravar ") + apelido;
    responder(contexto, [this, apelido, senha, resposta = std::move(resposta)] {
        if (!indisponivel)
            senhas.insert(apelido, senha);
        resposta(!indisponivel);
    });
}

void SegredosFalsos::apagar(const QString &apelido, QObject *contexto, AoConcluir resposta)
{
    operacoes << QStringLiteral("apagar ") + apelido;
    responder(contexto, [this, apelido, resposta = std::move(resposta)] {
        if (!indisponivel)
            senhas.remove(apelido);
        resposta(!indisponivel);
    });
}

} // namespace marapa::teste

#include "apoio/falsos.h"

namespace marapa::teste {

int DialogosFalsos::Mensagem(const QString &texto, int flags, const QString &titulo)
{
    pedidos.append({texto, flags, titulo});
    if (aoMostrar)
        aoMostrar(pedidos.last());
    if (!respostas.isEmpty())
        return respostas.dequeue();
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

bool DialogosFalsos::Entrada(const QString &pergunta, const QString &titulo, QString &resposta)
{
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

} // namespace marapa::teste

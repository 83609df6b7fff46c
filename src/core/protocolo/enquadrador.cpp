#include "core/protocolo/enquadrador.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace marapa::protocolo {
namespace {

constexpr QByteArrayView kFimX("\n\n\n");
constexpr QByteArrayView kFimZ("\n\n\n\x1a\x1a\x1a");

QByteArrayView terminadorDe(char prefixo)
{
    return prefixo == 'Z' ? kFimZ : kFimX;
}

} // namespace

void Enquadrador::adicionar(const QByteArray &bytes)
{
    m_analiseValida = false;
    if (pendentes() == 0) {
        // Nothing left over: the new bytes become the buffer as they are, without a copy.
        m_buffer = bytes;
        m_inicio = 0;
        return;
    }
    if (!m_buffer.isDetached()) {
        // Units taken earlier still hold this buffer: carry the unfinished tail to a new one
        // instead of writing where they point.
        QByteArray novo;
        novo.reserve(pendentes() + bytes.size());
        novo.append(QByteArrayView(m_buffer).sliced(m_inicio)).append(bytes);
        m_buffer = std::move(novo);
        m_inicio = 0;
        return;
    }
    if (m_inicio > 0 && m_inicio * 2 >= m_buffer.size()) {
        m_buffer.remove(0, m_inicio);
        m_inicio = 0;
    }
    m_buffer.append(bytes);
}

void Enquadrador::soltarBlocoLido()
{
    if (pendentes() > 0)
        return;
    m_buffer = QByteArray();
    m_inicio = 0;
}

void Enquadrador::limpar()
{
    m_buffer.clear();
    m_inicio = 0;
    m_semTerminadorAte = 0;
    m_analiseValida = false;
    m_descarte = Descarte::Nenhum;
}

void Enquadrador::consumir(qsizetype n)
{
    m_semTerminadorAte = 0;
    m_analiseValida = false;
    // A block taken whole stays until more bytes come (adicionar() then adopts them): units
    // just taken may still point into it.
    m_inicio += n;
}

Enquadrador::Analise Enquadrador::analisarDescarte() const
{
    // Throw away up to the terminator of what is being discarded; keep a possible partial
    // terminator at the end so it is recognised when the rest arrives.
    const QByteArrayView resto = QByteArrayView(m_buffer).sliced(m_inicio);
    const QByteArrayView fim = m_descarte == Descarte::AteLinha        ? QByteArrayView("\n")
                               : m_descarte == Descarte::AteFragmentoZ ? kFimZ
                                                                       : kFimX;
    Analise a;
    const qsizetype pos = resto.indexOf(fim);
    if (pos >= 0) {
        a.consumo = pos + fim.size();
        a.terminou = true;
    } else {
        a.consumo = std::max<qsizetype>(0, resto.size() - (fim.size() - 1));
    }
    return a;
}

const Enquadrador::Analise &Enquadrador::analisar() const
{
    if (!m_analiseValida) {
        m_analise = analisarDe(QByteArrayView(m_buffer).sliced(m_inicio));
        m_analiseValida = true;
    }
    return m_analise;
}

Enquadrador::Analise Enquadrador::analisarDe(QByteArrayView resto) const
{
    const QByteArrayView janela = resto.first(std::min(resto.size(), kLimite));
    Analise a;
    if (resto.size() >= 2 && resto[0] == 'a' && (resto[1] == 'X' || resto[1] == 'Z')) {
        a.prefixo = resto[1];
        const QByteArrayView fim = terminadorDe(a.prefixo);
        const qsizetype pos = janela.indexOf(fim, buscaDesde(2));
        m_semTerminadorAte = pos >= 0 ? pos : janela.size() - (fim.size() - 1);
        if (pos >= 0) {
            a.tipo = Quadro::Tipo::Fragmento;
            a.inicioDados = 2;
            a.fimDados = pos;
            a.consumo = pos + fim.size();
        } else if (resto.size() >= kLimite) {
            a.tipo = Quadro::Tipo::FragmentoDescartado;
        }
        return a;
    }
    // The usual unit: one memchr call, without the library's checks around it.
    const qsizetype desde = buscaDesde(0);
    const void *quebra = desde < janela.size() ? std::memchr(janela.data() + desde, '\n',
                                                             size_t(janela.size() - desde))
                                               : nullptr;
    const qsizetype pos = quebra ? static_cast<const char *>(quebra) - janela.data() : -1;
    m_semTerminadorAte = pos >= 0 ? pos : janela.size();
    if (pos >= 0) {
        a.tipo = Quadro::Tipo::Linha;
        a.fimDados = pos;
        a.consumo = pos + 1;
    } else if (resto.size() >= kLimite) {
        a.tipo = Quadro::Tipo::LinhaDescartada;
    }
    return a;
}

bool Enquadrador::temCompleto() const
{
    if (pendentes() == 0)
        return false;
    if (m_descarte != Descarte::Nenhum)
        return analisarDescarte().consumo > 0;
    return analisar().tipo != Quadro::Tipo::Nenhum;
}

Quadro Enquadrador::proximo()
{
    const Trecho t = proximoTrecho();
    Quadro q;
    q.tipo = t.tipo;
    q.prefixo = t.prefixo;
    if (t.tamanho > 0)
        q.dados = t.dados().toByteArray();
    return q;
}

Trecho Enquadrador::proximoTrecho()
{
    const Posicao p = proximaPosicao();
    Trecho t;
    t.tipo = p.tipo;
    t.prefixo = p.prefixo;
    if (p.tipo == Quadro::Tipo::Linha || p.tipo == Quadro::Tipo::Fragmento) {
        t.bloco = m_buffer;
        t.inicio = p.inicio;
        t.tamanho = p.tamanho;
    }
    return t;
}

Posicao Enquadrador::proximaPosicao()
{
    while (m_descarte != Descarte::Nenhum) {
        const Analise d = analisarDescarte();
        consumir(d.consumo);
        if (!d.terminou)
            return {};
        m_descarte = Descarte::Nenhum;
    }

    const Analise a =
        m_analiseValida ? m_analise : analisarDe(QByteArrayView(m_buffer).sliced(m_inicio));
    Posicao q;
    q.tipo = a.tipo;
    q.prefixo = a.prefixo;
    switch (a.tipo) {
    case Quadro::Tipo::Nenhum:
        break;
    case Quadro::Tipo::Linha:
    case Quadro::Tipo::Fragmento:
        q.inicio = m_inicio + a.inicioDados;
        q.tamanho = a.fimDados - a.inicioDados;
        consumir(a.consumo);
        break;
    case Quadro::Tipo::LinhaDescartada:
        m_semTerminadorAte = 0;
        m_analiseValida = false;
        m_descarte = Descarte::AteLinha;
        break;
    case Quadro::Tipo::FragmentoDescartado:
        m_descarte = a.prefixo == 'Z' ? Descarte::AteFragmentoZ : Descarte::AteFragmentoX;
        // Skip the prefix so the search for the terminator starts inside the payload.
        consumir(2);
        break;
    }
    return q;
}

} // namespace marapa::protocolo

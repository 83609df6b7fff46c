/*
 * Splits one protocol line into numbered arguments by recording start and length pairs over the
 * kept line, so a text is cut out only when an argument is asked for. Both dividir() and
 * decodificar() end in dividirLinha(), which rebuilds every position, so operator[] and lista()
 * always reflect the line set last.
 */
#include "core/protocolo/argumentos.h"

#include "core/protocolo/codificacao.h"

namespace marapa::protocolo {

void Argumentos::dividir(const QString &linha)
{
    m_linha = linha;
    dividirLinha();
}

void Argumentos::decodificar(QByteArrayView bytes)
{
    decodificarEm(bytes, m_linha);
    dividirLinha();
}

void Argumentos::dividirLinha()
{
    m_trechos.clear();
    const auto *texto = reinterpret_cast<const char16_t *>(m_linha.constData());
    const qsizetype tamanho = m_linha.size();
    // Tokens and arguments are short: a plain scan beats a library search here.
    const auto proximoEspaco = [texto, tamanho](qsizetype de) {
        while (de < tamanho && texto[de] != u' ')
            ++de;
        return de;
    };
    const qsizetype primeiroEspaco = proximoEspaco(0);
    m_fimDoToken = primeiroEspaco < tamanho ? primeiroEspaco : -1;
    // With no blank, the whole line is also argument 1: "abc" gives m_fimDoToken -1 and one
    // argument "abc". "M 12 :a b" gives m_fimDoToken 1 and the arguments "12" and "a b".
    qsizetype inicio = m_fimDoToken < 0 ? 0 : primeiroEspaco + 1;
    while (inicio < tamanho) {
        if (texto[inicio] == u':') {
            m_trechos.emplace_back(inicio + 1, tamanho - inicio - 1);
            break;
        }
        const qsizetype fim = proximoEspaco(inicio);
        m_trechos.emplace_back(inicio, fim - inicio);
        inicio = fim + 1;
    }
}

void Argumentos::limpar()
{
    // An unshared text is truncated so that the next decodificar() reuses its storage; a shared
    // one is only let go, leaving the other holder's text as it was.
    if (m_linha.isDetached())
        m_linha.truncate(0);
    else
        m_linha = QString();
    m_fimDoToken = -1;
    m_trechos.clear();
}

QString Argumentos::operator[](int n) const
{
    if (n < 1 || n > quantidade())
        return {};
    const Trecho &t = m_trechos[static_cast<size_t>(n - 1)];
    return m_linha.mid(t.inicio, t.tamanho);
}

QStringList Argumentos::lista() const
{
    QStringList todos;
    todos.reserve(m_trechos.size());
    for (int n = 1; n <= quantidade(); ++n)
        todos.append((*this)[n]);
    return todos;
}

QString tokenDe(const QString &linha)
{
    const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
    return espaco < 0 ? linha : linha.left(espaco);
}

} // namespace marapa::protocolo

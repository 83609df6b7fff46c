/*
 * Reads and writes the player's contact lists through the settings store passed in at
 * construction, keeping no state of its own, so several Contatos over the same store see the same
 * data. Friends and the ignore list are the keys of their sections, and the listing functions
 * return those keys. Recently addressed players are a fixed run of numbered keys that shift on
 * each new addressee. The writers and the yes/no checks do nothing, or answer false, for an empty
 * nickname.
 */
#include "messaging/contatos.h"

#include "platform/configuracoes.h"

namespace marapa::mensagens {

namespace {
const QString kAmigos = QStringLiteral("Amigos");
const QString kIgnorar = QStringLiteral("Ignorar");
const QString kPvt = QStringLiteral("Pvt");
// Character 1 is the default handed to ler in ehAmigo, so a friend stored with an empty sound
// still differs from it and counts as a friend.
const QString kAusente(QChar(1));

QString chaveRecente(int i)
{
    return QStringLiteral("UltMsg") + QString::number(i);
}

QStringList chaves(const plataforma::Configuracoes &config, const QString &secao)
{
    QStringList lista;
    for (const auto &par : config.lerSecao(secao))
        lista << par.first;
    return lista;
}
} // namespace

QString Contatos::semEspacos(QString apelido)
{
    // Only the plain blank U+0020 is replaced, by U+00A0; tabs and other whitespace are kept, so
    // "a b" becomes "a", character 160, "b".
    return apelido.replace(QLatin1Char(' '), QChar(160));
}

bool Contatos::ehAmigo(const QString &apelido) const
{
    return !apelido.isEmpty() && m_config.ler(kAmigos, apelido, kAusente) != kAusente;
}

QString Contatos::somDoAmigo(const QString &apelido) const
{
    return m_config.ler(kAmigos, apelido);
}

void Contatos::gravarAmigo(const QString &apelido, const QString &som)
{
    if (!apelido.isEmpty())
        m_config.gravar(kAmigos, apelido, som);
}

void Contatos::apagarAmigo(const QString &apelido)
{
    if (!apelido.isEmpty())
        m_config.apagar(kAmigos, apelido);
}

QStringList Contatos::amigos() const
{
    return chaves(m_config, kAmigos);
}

bool Contatos::ignorado(const QString &apelido) const
{
    // Any stored value except "-" counts, including "0", which marcadoIgnorado treats as
    // unchecked.
    return !apelido.isEmpty() &&
           m_config.ler(kIgnorar, apelido, QStringLiteral("-")) != QLatin1String("-");
}

bool Contatos::marcadoIgnorado(const QString &apelido) const
{
    return !apelido.isEmpty() &&
           m_config.ler(kIgnorar, apelido, QStringLiteral("0")) == QLatin1String("1");
}

void Contatos::ignorar(const QString &apelido, bool ignorar)
{
    if (apelido.isEmpty())
        return;
    if (ignorar)
        m_config.gravar(kIgnorar, apelido, QStringLiteral("1"));
    else
        m_config.apagar(kIgnorar, apelido);
}

QStringList Contatos::ignorados() const
{
    return chaves(m_config, kIgnorar);
}

QStringList Contatos::recentes() const
{
    QStringList lista;
    for (int i = 0; i < kRecentes; ++i) {
        const QString valor = m_config.ler(kPvt, chaveRecente(i));
        // Empty slots are skipped, so the list can be shorter than kRecentes but has no gaps.
        if (!valor.isEmpty())
            lista << valor;
    }
    return lista;
}

void Contatos::lembrarDestino(const QString &destino)
{
    if (destino.isEmpty())
        return;
    // Walks from the last slot down so each copy reads a slot not yet overwritten: with 10 slots,
    // UltMsg9 gets UltMsg8, and so on until UltMsg1 gets UltMsg0, and the old UltMsg9 is lost. A
    // destination already in the list is not removed from its old slot.
    for (int i = kRecentes - 1; i > 0; --i)
        m_config.gravar(kPvt, chaveRecente(i), m_config.ler(kPvt, chaveRecente(i - 1)));
    m_config.gravar(kPvt, chaveRecente(0), destino);
}

} // namespace marapa::mensagens

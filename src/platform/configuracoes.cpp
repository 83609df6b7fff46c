/*
 * Keeps settings in a QSettings store, either the user's native store or a given INI file, and
 * addresses each value as "section/key". Both parts are escaped first, so a slash or backslash
 * inside a name never creates a nested group. Every read and write builds its path through
 * caminho, and every gravar and apagar raises the version counter. lerSecao enters the escaped
 * group, lists its keys and restores their names. Booleans are stored as the texts "1" and "0".
 */
#include "platform/configuracoes.h"

#include "core/protocolo/numeros.h"

#include <QSettings>

namespace marapa::plataforma {

Configuracoes::Configuracoes()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Marapa"), QStringLiteral("Marapa")))
{
}

Configuracoes::Configuracoes(const QString &arquivoIni)
    : m_settings(std::make_unique<QSettings>(arquivoIni, QSettings::IniFormat))
{
}

Configuracoes::~Configuracoes() = default;

// "%" is escaped as well, so a key typed as "%2F" is stored as "%252F" and reads back unchanged.
// For example, "a/b" becomes "a%2Fb".
QString Configuracoes::escaparChave(const QString &chave)
{
    QString r;
    r.reserve(chave.size());
    for (QChar c : chave) {
        if (c == QLatin1Char('%'))
            r += QStringLiteral("%25");
        else if (c == QLatin1Char('/'))
            r += QStringLiteral("%2F");
        else if (c == QLatin1Char('\\'))
            r += QStringLiteral("%5C");
        else
            r += c;
    }
    return r;
}

QString Configuracoes::restaurarChave(const QString &chave)
{
    QString r;
    r.reserve(chave.size());
    for (qsizetype i = 0; i < chave.size(); ++i) {
        // Only the three codes that escaparChave writes are decoded; any other "%" is copied as it
        // stands.
        if (chave[i] == QLatin1Char('%') && i + 2 < chave.size()) {
            const QStringView codigo = QStringView(chave).sliced(i + 1, 2);
            if (codigo == u"25" || codigo == u"2F" || codigo == u"5C") {
                // For example, "2F" read in base 16 is 47, the code of "/".
                r += QChar(codigo.toUInt(nullptr, 16));
                i += 2;
                continue;
            }
        }
        r += chave[i];
    }
    return r;
}

QString Configuracoes::caminho(const QString &secao, const QString &chave) const
{
    return escaparChave(secao) + QLatin1Char('/') + escaparChave(chave);
}

QString Configuracoes::ler(const QString &secao, const QString &chave, const QString &padrao) const
{
    return m_settings->value(caminho(secao, chave), padrao).toString();
}

bool Configuracoes::lerBooleano(const QString &secao, const QString &chave, bool padrao) const
{
    // The default goes through the same text form as stored values, so an absent key reads as
    // padrao.
    const QString valor = ler(secao, chave, padrao ? QStringLiteral("1") : QStringLiteral("0"));
    return protocolo::Val(valor) == 1;
}

void Configuracoes::gravar(const QString &secao, const QString &chave, const QString &valor)
{
    m_settings->setValue(caminho(secao, chave), valor);
    // Any cached value built from this store must be rebuilt once the version differs from the one
    // it was built at.
    ++m_versao;
}

void Configuracoes::gravarBooleano(const QString &secao, const QString &chave, bool valor)
{
    gravar(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void Configuracoes::apagar(const QString &secao, const QString &chave)
{
    m_settings->remove(caminho(secao, chave));
    ++m_versao;
}

bool Configuracoes::existe(const QString &secao, const QString &chave) const
{
    return m_settings->contains(caminho(secao, chave));
}

QList<QPair<QString, QString>> Configuracoes::lerSecao(const QString &secao) const
{
    QList<QPair<QString, QString>> pares;
    // Inside the group, childKeys returns the escaped names and value(chave) resolves them
    // relative to the group. endGroup must follow before any other path is used.
    m_settings->beginGroup(escaparChave(secao));
    const QStringList chaves = m_settings->childKeys();
    for (const QString &chave : chaves)
        pares.append({restaurarChave(chave), m_settings->value(chave).toString()});
    m_settings->endGroup();
    return pares;
}

void Configuracoes::sincronizar()
{
    m_settings->sync();
}

} // namespace marapa::plataforma

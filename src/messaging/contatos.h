#pragma once

#include <QString>
#include <QStringList>

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::mensagens {

/// What the player keeps about other players in the settings store: the friends (section
/// `Amigos`, the value a sound file), the ignored (section `Ignorar`) and the ten players
/// addressed last (section `Pvt`, keys `UltMsg0` … `UltMsg9`, the most recent first).
class Contatos
{
public:
    static constexpr int kRecentes = 10;

    explicit Contatos(plataforma::Configuracoes &config) : m_config(config) {}

    /// A blank typed into a nickname becomes character 160.
    static QString semEspacos(QString apelido);

    // Friends
    bool ehAmigo(const QString &apelido) const;
    QString somDoAmigo(const QString &apelido) const;
    void gravarAmigo(const QString &apelido, const QString &som = {});
    void apagarAmigo(const QString &apelido);
    QStringList amigos() const;

    // Ignore list
    /// Private messages from this player are dropped: the key has any value.
    bool ignorado(const QString &apelido) const;
    /// The popup menu's check mark: the value is "1".
    bool marcadoIgnorado(const QString &apelido) const;
    void ignorar(const QString &apelido, bool ignorar);
    QStringList ignorados() const;

    // Recently addressed players
    /// The non-empty values of UltMsg0 … UltMsg9, in that order.
    QStringList recentes() const;
    /// Puts a new addressee at the front; the oldest falls out.
    void lembrarDestino(const QString &destino);

private:
    plataforma::Configuracoes &m_config;
};

} // namespace marapa::mensagens

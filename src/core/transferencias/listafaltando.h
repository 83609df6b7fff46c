#pragma once

#include <QString>
#include <QStringList>

namespace marapa::transferencias {

/// The files the server reported missing, kept in a list owned elsewhere (Cliente). Entries
/// are file names as they were asked for ("nick.foto" for a photo, the image's name for an
/// image), compared without regard to case. At most kMaximo entries; a new one pushes the
/// oldest out.
class ListaFaltando
{
public:
    static constexpr int kMaximo = 51;

    explicit ListaFaltando(QStringList &nomes) : m_nomes(nomes) {}

    void adicionar(const QString &nome);
    bool contem(const QString &nome) const;

private:
    QStringList &m_nomes;
};

} // namespace marapa::transferencias

#pragma once

#include <QPointer>
#include <QVector>
#include <functional>

namespace marapa::ranking {

/// A table of windows of one kind (profiles, teams), one per name, compared without regard to
/// case. Entries are numbered from 1 and never removed: the entry of a closed window is free
/// and the next new window takes the last free one before the table grows.
template <typename Janela> class TabelaJanelas
{
public:
    using Nome = std::function<QString(const Janela &)>;

    explicit TabelaJanelas(Nome nome) : m_nome(std::move(nome)) {}

    /// The open window of that name, or null.
    Janela *achar(const QString &nome) const
    {
        for (const QPointer<Janela> &j : m_janelas) {
            if (j && m_nome(*j).compare(nome, Qt::CaseInsensitive) == 0)
                return j;
        }
        return nullptr;
    }

    /// The window of that name; `criar` makes one when none is open, and it is filed in the
    /// last free entry or a new one. The entry's number goes to the window's "Tag" property.
    Janela *obter(const QString &nome, const std::function<Janela *()> &criar)
    {
        int livre = -1;
        for (int i = 0; i < m_janelas.size(); ++i) {
            const QPointer<Janela> &j = m_janelas.at(i);
            if (!j)
                livre = i;
            else if (m_nome(*j).compare(nome, Qt::CaseInsensitive) == 0)
                return j;
        }
        Janela *nova = criar();
        if (livre < 0) {
            m_janelas.append(nova);
            livre = static_cast<int>(m_janelas.size()) - 1;
        } else {
            m_janelas[livre] = nova;
        }
        nova->setProperty("Tag", livre + 1);
        return nova;
    }

    /// Entries filed so far, free ones included.
    int tamanho() const { return static_cast<int>(m_janelas.size()); }

    template <typename F> void paraCada(F f) const
    {
        for (const QPointer<Janela> &j : m_janelas) {
            if (j)
                f(*j);
        }
    }

private:
    Nome m_nome;
    QVector<QPointer<Janela>> m_janelas;
};

} // namespace marapa::ranking

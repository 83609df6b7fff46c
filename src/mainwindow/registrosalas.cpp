/*
 * Keeps each room's type by its 1-based id, and the windows made for the rooms through the factory
 * given to setFabrica; without that factory criar returns null. Chess rooms bypass the hash and
 * all map to the single window m_canal02, which criar reuses and retargets to the latest id.
 * Destroying a window schedules the deletion of its MDI frame if it has one, or of the window
 * itself.
 */
#include "mainwindow/registrosalas.h"

#include <QMdiSubWindow>

namespace marapa::janelas {

namespace {
void destruirJanela(JanelaSala *janela)
{
    if (!janela)
        return;
    if (QMdiSubWindow *moldura = janela->moldura())
        moldura->deleteLater();
    else
        janela->deleteLater();
    // The deletion is deferred, so the window is still alive here and its id can be reset to 0.
    janela->setCanal(0);
}
} // namespace

std::optional<int> RegistroSalas::tipo(int canal) const
{
    if (canal < 1 || canal > nSalas())
        return std::nullopt;
    return m_tipos.at(canal - 1);
}

JanelaSala *RegistroSalas::janela(int canal) const
{
    const auto t = tipo(canal);
    if (!t)
        return nullptr;
    if (*t == kXadrez)
        return m_canal02;
    return m_janelas.value(canal);
}

JanelaSala *RegistroSalas::criar(int canal, int tipo, const QString &nome)
{
    if (!m_fabrica)
        return nullptr;
    if (tipo == kXadrez) {
        if (!m_canal02)
            m_canal02 = m_fabrica(tipo, nome);
        if (m_canal02) {
            m_canal02->setCanal(canal);
            m_canal02->setTipo(tipo);
        }
        return m_canal02;
    }
    // A window already filed under this id is destroyed before its replacement is made.
    destruirJanela(m_janelas.take(canal));
    JanelaSala *janela = m_fabrica(tipo, nome);
    if (janela) {
        janela->setCanal(canal);
        janela->setTipo(tipo);
        m_janelas.insert(canal, janela);
    }
    return janela;
}

void RegistroSalas::destruir(int canal)
{
    if (tipo(canal) == kXadrez) {
        destruirJanela(m_canal02);
        m_canal02 = nullptr;
        return;
    }
    destruirJanela(m_janelas.take(canal));
}

void RegistroSalas::destruirTodas()
{
    for (const QPointer<JanelaSala> &janela : std::as_const(m_janelas))
        destruirJanela(janela);
    m_janelas.clear();
    destruirJanela(m_canal02);
    m_canal02 = nullptr;
}

} // namespace marapa::janelas

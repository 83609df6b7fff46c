#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace marapa::plataforma {

/// An embedded web browser: shows pages inside a window. The real one loads them without
/// running scripts; tests record the addresses.
class Navegador
{
public:
    /// Told when a page finished loading (true) or failed to load (false).
    using AoCarregar = std::function<void(bool ok)>;

    virtual ~Navegador() = default;
    /// The control to place in a window (owned by the browser until it is given a parent).
    virtual QWidget *controle() = 0;
    virtual void navegar(const QUrl &endereco) = 0;
    void setAoCarregar(AoCarregar aoCarregar) { m_aoCarregar = std::move(aoCarregar); }

protected:
    void carregou(bool ok)
    {
        if (m_aoCarregar)
            m_aoCarregar(ok);
    }

private:
    AoCarregar m_aoCarregar;
};

} // namespace marapa::plataforma

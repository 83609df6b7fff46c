/*
 * Builds the read-only room information sheet and fills it from the arguments of one "I" message
 * through preencher(). The champion label is clickable and turns into a profile request carrying
 * his nickname.
 */
#include "ranking/chinfo.h"

#include "core/protocolo/argumentos.h"
#include "ranking/rotuloclicavel.h"
#include "ranking/textosranking.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marapa::ranking {

ChInfo::ChInfo(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ch_info"));
    setWindowTitle(QStringLiteral("Informações"));
    auto *formulario = new QFormLayout;
    // Each field is read-only, named for lookup and added as a form row with its caption.
    const auto campo = [this, formulario](const char *nome, const char *rotulo) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromUtf8(nome));
        c->setReadOnly(true);
        c->setMinimumWidth(260);
        formulario->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    // Clickable labels show plain text with the what's-this pointer; only the champion's click is
    // connected.
    const auto rotulo = [this, formulario](const char *nome, const char *texto) {
        auto *r = new RotuloClicavel(this);
        r->setObjectName(QString::fromUtf8(nome));
        r->setTextFormat(Qt::PlainText);
        r->setCursor(Qt::WhatsThisCursor);
        formulario->addRow(QString::fromUtf8(texto), r);
        return r;
    };
    m_canal = campo("Canal", "Canal:");
    m_tema = campo("Tema", "Tema:");
    m_duracao = campo("duração", "Duração:");
    m_valorizacao = campo("Valorização", "Valorização:");
    m_pm = campo("pm", "Pontuação mensal anterior:");
    m_pt = campo("pt", "Pontuação total:");
    m_campeao = rotulo("Campeão", "Campeão do Mês Anterior:");
    m_consecutivo = rotulo("consecutivo", "Recorde de pontos consecutivos:");
    connect(m_campeao, &RotuloClicavel::clicado, this, [this] {
        // The label text is "nick (N pontos)", so the first space-separated word is the nickname;
        // an empty word or "-" means there is no champion, and nothing is emitted.
        const QString apelido = m_campeao->text().section(QLatin1Char(' '), 0, 0);
        if (!apelido.isEmpty() && apelido != QLatin1String("-"))
            Q_EMIT fichaPedida(apelido);
    });

    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmd_Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(fechar, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(botoes);
    // SetFixedSize pins the dialog at the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString ChInfo::faixa(const QString &menor, const QString &maior)
{
    if (menor == maior)
        return QStringLiteral("Todos jogam");
    return QStringLiteral("Jogam aqueles entre ") + menor + QStringLiteral(" e ") +
           (maior == QLatin1String("0") ? QStringLiteral("infinito") : maior);
}

void ChInfo::preencher(const protocolo::Argumentos &a, const QString &nomeSala)
{
    m_canal->setText(nomeSala);
    m_tema->setText(a[12]);
    // Written as "nick (N pontos)", the form the click handler splits on the first space.
    m_campeao->setText(a[2] + QStringLiteral(" (") + a[3] + QStringLiteral(" pontos)"));
    m_duracao->setText(a[4].trimmed() + QStringLiteral(" segundos"));
    m_valorizacao->setText(contagem(a[5].trimmed(), QStringLiteral("ponto")));
    m_pm->setText(faixa(a[6], a[7]));
    m_pt->setText(faixa(a[8], a[9]));
    m_consecutivo->setText(a[10] + QStringLiteral(" (") + a[11] + QLatin1Char(')'));
    // Moves the cursor to the start of each text, so a long value shows its beginning rather than
    // its end.
    for (QLineEdit *c : {m_canal, m_tema, m_duracao, m_valorizacao, m_pm, m_pt})
        c->setCursorPosition(0);
}

} // namespace marapa::ranking

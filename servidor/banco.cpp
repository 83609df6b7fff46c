/*
 * Runs an already prepared query and returns whether it succeeded, logging the driver's error text
 * when it fails.
 */
#include "banco.h"

#include "registro.h"

#include <QSqlError>
#include <QSqlQuery>

namespace marapa::servidor {

bool executarConsulta(QSqlQuery &consulta)
{
    if (consulta.exec())
        return true;
    qCWarning(lcServidor) << "banco de dados:" << consulta.lastError().text();
    return false;
}

} // namespace marapa::servidor

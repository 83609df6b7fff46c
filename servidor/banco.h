#pragma once

class QSqlQuery;

namespace marapa::servidor {

/// Runs a prepared statement; a failure is logged and gives false.
bool executarConsulta(QSqlQuery &consulta);

} // namespace marapa::servidor

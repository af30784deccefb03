#pragma once

#include <QString>

#include <array>

// The months of the database's monthly columns: "<series>_JAN" .. "<series>_DEZ", and
// "<series>_13" for the thirteenth salary, in month order.
inline constexpr std::array<const char*, 13> kSufixosMeses = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                                             "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// The column of month `mes` (0 January .. 11 December, 12 the thirteenth) of a series.
QString ColunaMes(const QString& serie, int mes);

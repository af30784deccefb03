#pragma once

#include <QString>

#include <cstdint>

// Where a beneficiary line stands: among the declarant's own lines, a fund's or investment club's,
// or a judicial process's. A code may have a row of the code table for each, with rules of its
// own (its regime among them); a line's code is read under its section's row by every reader of
// the line, whether it keys, imports, counts or prints it.
enum class SecaoLinha : uint8_t { kDeclarante, kFundo, kProcesso };

// The annex kind of the code table (CODRET.ANEXO) a section's lines read their codes under.
inline QString AnexoDoCodigo(SecaoLinha secao) {
  switch (secao) {
    case SecaoLinha::kFundo: return QStringLiteral("1");
    case SecaoLinha::kProcesso: return QStringLiteral("2");
    case SecaoLinha::kDeclarante: break;
  }
  return QStringLiteral("0");
}

// The section of a stored line by its source: the declarant's own (FONTE_DK 1), or an annex of the
// kind its row of FONTES keeps (IN_TIPO: 1 a judicial process, 0 a fund or club).
inline SecaoLinha SecaoDaFonte(bool propria, int tipoFonte) {
  if (propria) return SecaoLinha::kDeclarante;
  return tipoFonte == 1 ? SecaoLinha::kProcesso : SecaoLinha::kFundo;
}

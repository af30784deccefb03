#pragma once

#include <QStringView>

#include <cstdint>

#include "nucleo/modelo/SecaoLinha.h"

// The record types of a declaration text file, in the fixed order that indexes the layout
// tables, the analyzer's per-type tables and the storage.
enum class TTipoRegistro : uint8_t {
  RTOLV, RESPO, DECPF, DECPJ, IDREC, BPFDEC, BPJDEC, FCI, BPFFCI, BPJFCI, PROC, BPFPROC, BPJPROC, RRA,
  BPFRRA, RTRT, RTPO, RTPP, RTDP, RTPA, RTIRF, CJAA, CJAC, ESRT, ESPO, ESPP, ESDP, ESPA, ESIR, ESDJ,
  RIP65, RIBMR, RIDAC, RIIRP, RIAP, RIVC, RIMOG, DAJUD, QTMESES, RIL96, RIPTS, RIO, PSE, OPSE, TPSE,
  DTPSE, RPDE, BRPDE, VRPDE, INF, FIMTOLV
};

inline constexpr int kQuantidadeTipos = 51;

constexpr int Ordinal(TTipoRegistro tipo) { return static_cast<int>(tipo); }
constexpr TTipoRegistro TipoDoOrdinal(int ordinal) { return static_cast<TTipoRegistro>(ordinal); }

// The enumeration value's own name ("RTOLV" for the header).
QStringView NomeValorTipo(TTipoRegistro tipo);

// The seven beneficiary types, and the monthly or annual value types (RTRT to RIO).
bool EhBeneficiario(TTipoRegistro tipo);
bool EhTipoValor(TTipoRegistro tipo);

// What a record of that type, with `ni` its field 1, does to the person's statement the amounts
// after it feed, as the analysis and its replay keep it: a person beneficiary of the declarant, of
// a fund or of a process opens hers (`cpf` her number, `secao` the section her line stands in,
// whose row of the code table her code's regime is read from); every other beneficiary, and the
// heads of accumulated income, health plans and payments abroad, close it (`cpf` 0). False: the
// record leaves it as it is.
bool MudaComprovante(TTipoRegistro tipo, QStringView ni, uint32_t& cpf, SecaoLinha& secao);

/*
 * Maps each record type to its name through a table in enum order, and classifies types as
 * beneficiaries or value records and by their effect on the current person's statement.
 */
#include "validador/TTipoRegistro.h"

#include "nucleo/colecoes/SomasDeclaracao.h"

namespace {

// Views over the literals: their lengths are known without counting.
constexpr QStringView kNomes[kQuantidadeTipos] = {
    u"RTOLV", u"RESPO", u"DECPF", u"DECPJ", u"IDREC", u"BPFDEC", u"BPJDEC", u"FCI", u"BPFFCI", u"BPJFCI",
    u"PROC", u"BPFPROC", u"BPJPROC", u"RRA", u"BPFRRA", u"RTRT", u"RTPO", u"RTPP", u"RTDP", u"RTPA",
    u"RTIRF", u"CJAA", u"CJAC", u"ESRT", u"ESPO", u"ESPP", u"ESDP", u"ESPA", u"ESIR", u"ESDJ",
    u"RIP65", u"RIBMR", u"RIDAC", u"RIIRP", u"RIAP", u"RIVC", u"RIMOG", u"DAJUD", u"QTMESES", u"RIL96",
    u"RIPTS", u"RIO", u"PSE", u"OPSE", u"TPSE", u"DTPSE", u"RPDE", u"BRPDE", u"VRPDE", u"INF",
    u"FIMTOLV"};

}  // namespace

// The index is the ordinal, so kNomes must list the names in exactly the enum's order.
QStringView NomeValorTipo(TTipoRegistro tipo) { return kNomes[Ordinal(tipo)]; }

bool EhBeneficiario(TTipoRegistro tipo) {
  using enum TTipoRegistro;
  switch (tipo) {
    case BPFDEC: case BPJDEC: case BPFFCI: case BPJFCI: case BPFPROC: case BPJPROC: case BPFRRA:
      return true;
    default:
      return false;
  }
}

bool EhTipoValor(TTipoRegistro tipo) {
  // This relies on RTRT through RIO being contiguous in the enum, which makes 27 value types.
  return Ordinal(tipo) >= Ordinal(TTipoRegistro::RTRT) && Ordinal(tipo) <= Ordinal(TTipoRegistro::RIO);
}

bool MudaComprovante(TTipoRegistro tipo, QStringView ni, uint32_t& cpf, SecaoLinha& secao) {
  using enum TTipoRegistro;
  switch (tipo) {
    case BPFDEC:
    case BPFFCI:
    case BPFPROC:
      cpf = SomasDeclaracao::NumeroCpf(ni);
      // Only these three person beneficiaries set a section; the closing cases below leave `secao`
      // as the caller had it.
      secao = tipo == BPFDEC ? SecaoLinha::kDeclarante : tipo == BPFFCI ? SecaoLinha::kFundo : SecaoLinha::kProcesso;
      return true;
    case BPJDEC:
    case BPJFCI:
    case BPJPROC:
    case BPFRRA:
    case RRA:
    case PSE:
    case RPDE:
      // A zero number marks the statement closed for these beneficiaries and group heads.
      cpf = 0;
      return true;
    default:
      // Both outputs stay untouched when the type does not change the statement.
      return false;
  }
}

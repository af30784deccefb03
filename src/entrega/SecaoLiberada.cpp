/*
 * Decides whether each optional section of the declaration is written, from four indicators taken
 * either from the declaration object or from raw column values, and gives each section's display
 * name and the name of the indicator that enables it.
 */
#include "entrega/SecaoLiberada.h"

#include "nucleo/modelo/TTolv.h"

IndicadoresSecoes IndicadoresSecoes::De(const TTolv& declaracao) {
  IndicadoresSecoes i;
  // Any nonzero indicator counts as set.
  i.AdmFc = declaracao.GetInAdmFC() != 0;
  i.Advogado = declaracao.GetInAdvogado() != 0;
  i.PlanoSaude = declaracao.GetInPlanoSaude() != 0;
  i.Remessa = declaracao.GetInRemessa() != 0;
  return i;
}

IndicadoresSecoes IndicadoresSecoes::DasColunas(int inAdmFc, int inAdvogado, int inPlanoSaude, const QString& inRemessa) {
  IndicadoresSecoes i;
  i.AdmFc = inAdmFc != 0;
  i.Advogado = inAdvogado != 0;
  i.PlanoSaude = inPlanoSaude != 0;
  // The remittance indicator is text: every value but "N" after trimming, an empty one included,
  // enables the section.
  i.Remessa = inRemessa.trimmed() != u"N";
  return i;
}

bool SecaoLiberada(SecaoIndicada secao, const IndicadoresSecoes& i) {
  switch (secao) {
    case SecaoIndicada::FundosClubes: return i.AdmFc;
    // Court processes and court RRA share the lawyer indicator.
    case SecaoIndicada::Processos:
    case SecaoIndicada::RraJustica: return i.Advogado;
    case SecaoIndicada::PlanosSaude: return i.PlanoSaude;
    case SecaoIndicada::Remessas: return i.Remessa;
  }
  // A value outside the enumeration is never enabled.
  return false;
}

QString NomeSecaoIndicada(SecaoIndicada secao) {
  switch (secao) {
    case SecaoIndicada::FundosClubes: return QStringLiteral("Fundo ou clube de investimento");
    case SecaoIndicada::Processos: return QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
    case SecaoIndicada::RraJustica: return QStringLiteral("Rendimentos recebidos acumuladamente - Justiça");
    case SecaoIndicada::PlanosSaude: return QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial");
    case SecaoIndicada::Remessas: return QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
  }
  // A value outside the enumeration has an empty name.
  return {};
}

QString NomeIndicadorSecao(SecaoIndicada secao) {
  switch (secao) {
    case SecaoIndicada::FundosClubes:
      return QStringLiteral("instituição administradora ou intermediadora de fundo ou clube de investimento");
    case SecaoIndicada::Processos:
    case SecaoIndicada::RraJustica:
      return QStringLiteral("depositário de crédito decorrente de decisão judicial");
    case SecaoIndicada::PlanosSaude: return QStringLiteral("plano privado de assistência à saúde coletivo empresarial");
    case SecaoIndicada::Remessas: return QStringLiteral("rendimentos pagos a residentes ou domiciliados no exterior");
  }
  return {};
}

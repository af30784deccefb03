/*
 * Turns one row of the revenue-code table into the flags a line under that code may use. The
 * deduction and exempt columns are sets of characters, each switching one flag, and three exempt
 * kinds also depend on the declarant's legal nature. Limpar keeps the annex kind and court class,
 * and CompativelCom compares the deduction and exempt flags of two codes.
 */
#include "nucleo/modelo/TCodigoRetencao.h"

#include <initializer_list>

namespace {

// A text column read as a Boolean: true when it starts with T or Y, in either case.
bool TextoBooleano(const QString& texto) {
  // "yes" and "True" give true; "F" and the empty text give false.
  if (texto.isEmpty()) return false;
  const QChar c = texto.at(0).toUpper();
  return c == u'T' || c == u'Y';
}

bool Entre(uint8_t natureza, std::initializer_list<uint8_t> naturezas) {
  for (uint8_t n : naturezas)
    if (n == natureza) return true;
  return false;
}

// Moving may drop nothing that the previous code admitted.
bool Cobre(bool novo, bool anterior) { return novo || !anterior; }

}  // namespace

void TCodigoRetencao::CarregaColunas(const Colunas& linha, uint8_t natureza) {
  m_ano = linha.ano;
  m_codigo = linha.codRetencao;
  m_pfPjAmbos = linha.pfPjAmbos;
  m_resumo = linha.resumo;
  m_regime = linha.regime;
  m_comprovante = linha.comprovante;
  m_anexo = linha.anexo;

  const QString& ded = linha.deducao;
  // A row never sets the annex deduction flag.
  m_deducaoAnexo = false;
  m_deducaoPO = ded.contains(u'1');
  m_deducaoPP = ded.contains(u'2');
  m_deducaoDP = ded.contains(u'3');
  m_deducaoPA = ded.contains(u'4');

  const QString& isen = linha.rendimentosIsentos;
  m_isentoRip65 = isen.contains(u'1');
  m_isentoDac = isen.contains(u'2');
  m_isentoPdv = isen.contains(u'3');
  m_isentoAp = isen.contains(u'4');
  m_isentoOutros = isen.contains(u'5');
  m_isentoMolestia = isen.contains(u'6');
  // With exempt text "17" and nature 3, both the RIP65 flag and the profits flag are set; with
  // nature 1, the profits flag stays false.
  m_isentoLucroTitular =
      (isen.contains(u'7') || isen.contains(u'8')) && Entre(natureza, {0, 3, 4, 8});
  m_isentoBolsa = isen.contains(u'A') && Entre(natureza, {0, 1, 2, 8});
  m_isentoCopa = isen.contains(u'B') && Entre(natureza, {0, 8});
  m_admiteIsentos = m_isentoRip65 || m_isentoDac || m_isentoPdv || m_isentoAp || m_isentoOutros ||
                    m_isentoMolestia || m_isentoLucroTitular || m_isentoBolsa || m_isentoCopa;

  m_in4 = TextoBooleano(linha.in4);
  m_subJudice = TextoBooleano(linha.subJudice);
  m_naturezas = linha.natDeclarante;

  // Before 2005 the court codes did not tell the courts apart.
  m_classeJustica = 0;
  // Four-digit year texts compare like numbers: "2004" is below "2005", so its court codes keep
  // class 0.
  if (m_ano >= QStringLiteral("2005")) {
    if (m_codigo == u"5928")
      m_classeJustica = 1;
    else if (m_codigo == u"5936")
      m_classeJustica = 2;
    else if (m_codigo == u"1895")
      m_classeJustica = 3;
  }

  // Only an exact "T" counts here: "t" or "Y" give false, unlike the columns read by
  // TextoBooleano.
  m_decimoTerceiro = linha.decimoTerceiro == u"T";
}

void TCodigoRetencao::Limpar() {
  // The annex kind and court class are saved so they survive the reset.
  const QString anexo = m_anexo;
  const uint8_t classe = m_classeJustica;
  *this = TCodigoRetencao();
  m_anexo = anexo;
  m_classeJustica = classe;
}

// A previous code that allowed PO against a new one that does not gives false. Profits, holder
// payments and the "admits exempts" summary are not compared.
bool TCodigoRetencao::CompativelCom(const TCodigoRetencao& anterior) const {
  return Cobre(m_deducaoPO, anterior.m_deducaoPO) && Cobre(m_deducaoPP, anterior.m_deducaoPP) &&
         Cobre(m_deducaoDP, anterior.m_deducaoDP) && Cobre(m_deducaoPA, anterior.m_deducaoPA) &&
         Cobre(m_isentoRip65, anterior.m_isentoRip65) && Cobre(m_isentoDac, anterior.m_isentoDac) &&
         Cobre(m_isentoBolsa, anterior.m_isentoBolsa) && Cobre(m_isentoPdv, anterior.m_isentoPdv) &&
         Cobre(m_isentoAp, anterior.m_isentoAp) && Cobre(m_isentoCopa, anterior.m_isentoCopa) &&
         Cobre(m_isentoOutros, anterior.m_isentoOutros) &&
         Cobre(m_isentoMolestia, anterior.m_isentoMolestia);
}

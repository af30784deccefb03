/*
 * Tests the by-code totals reader. The fixture builds the DeclaracaoTotais declaration and loads
 * it into a TFoRelatoBenefPorCodigo2010 report. It then makes a LeituraTotaisPorCodigo from that
 * report's Leitura, Tolv, Linhas and Linha, and pulls records one at a time with Proximo. Both the
 * report and the reader are fixture members, so the report built inside Le is still alive while
 * the reader made from its parts is read afterwards. The tests check the section and code order,
 * each kind of record's yearly amounts, the annex headings read beside each record, the synthetic
 * RRA rows, Reinicia, and the static queries on an empty declaration.
 */
#include <gtest/gtest.h>

#include "DeclaracaoTotais.h"
#include "relatorios/LeituraTotaisPorCodigo.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace leitura_totais_por_codigo_testes {

using namespace relatorios_teste;
using L = LeituraTotaisPorCodigo;

namespace {

// The records of the fixture's declaration, read through the report's own declaration and snapshot.
class TotalsByCodeReader : public DeclaracaoTotais {
 protected:
  std::vector<L::Registro> Le(bool analitico, std::vector<L::Cabecalho>* anexos = nullptr) {
    m_relatorio = std::make_unique<TFoRelatoBenefPorCodigo2010>(Indice(), analitico);
    EXPECT_TRUE(m_relatorio->Carrega(Monta()));
    TFoRelatoBenefPorCodigo2010& r = *m_relatorio;
    m_leitor = std::make_unique<L>(r.Leitura(), r.Tolv(), r.Linhas(), r.Linha(), analitico);
    return Todos(anexos);
  }
  // One L::Registro is reused for every Proximo call and copied into the vector each time. When
  // anexos is given, it gets one Anexo heading per record, so anexos[i] belongs to registros[i].
  std::vector<L::Registro> Todos(std::vector<L::Cabecalho>* anexos = nullptr) {
    std::vector<L::Registro> registros;
    L::Registro r;
    while (m_leitor->Proximo(r)) {
      registros.push_back(r);
      if (anexos) anexos->push_back(m_leitor->Anexo());
    }
    return registros;
  }
  // One key per record, the section key and code joined by a colon, space-separated, e.g. "D:0561
  // A2:1895", so a whole order can be compared as one string.
  static QString Chaves(const std::vector<L::Registro>& registros) {
    QStringList r;
    for (const L::Registro& x : registros) r << x.chaveSecao + u':' + x.codigo;
    return r.join(u' ');
  }

  std::unique_ptr<TFoRelatoBenefPorCodigo2010> m_relatorio;
  std::unique_ptr<L> m_leitor;
};

}  // namespace

// The indexes below rest on the order of the expected keys: 0 to 2 are the declarant's records, 3
// and 4 the annexes, 5 and 6 RRA, and 7 onward the payments abroad.
TEST_F(TotalsByCodeReader, YieldsEachSectionCodeByCodeWithTheLinesYearlyAmounts) {
  std::vector<L::Cabecalho> anexos;
  const auto registros = Le(true, &anexos);
  // The declarant's lines by code, each process annex's (by its source: two processes may share
  // a number), RRA by kind, the payments abroad.
  EXPECT_EQ(Chaves(registros), QStringLiteral("D:0561 D:0561 D:1708 A2:1895 A3:1895 "
                                              "R1:1889 R2:1889 E:0473 E:0473 E:0473"));
  const L::Registro& ana = registros[0];
  EXPECT_EQ(ana.secao, L::Secao::Declarante);
  EXPECT_EQ(ana.beneficiario, QStringLiteral("111.222.333-96 - ANA LIMA"));
  EXPECT_FALSE(ana.empresa);
  // The thirteenth counts in the year; each amount to the cent.
  EXPECT_EQ(ana.q[L::kTributaveis], Valor::deTexto(u"3900,10"));
  EXPECT_EQ(ana.q[L::kPO], Valor::deTexto(u"110"));
  EXPECT_EQ(ana.q[L::kRip65], Valor::deTexto(u"300"));
  EXPECT_EQ(ana.q[L::kOutros], Valor::deTexto(u"25,50"));
  EXPECT_TRUE(registros[2].empresa);

  // An annex's line carries its annex's heading.
  EXPECT_EQ(registros[3].secao, L::Secao::Anexo);
  // anexos[3] is the heading read beside registros[3], the first annex record; anexos[4] is the
  // second process's.
  EXPECT_EQ(anexos[3].numero, kProcessoLongo);
  EXPECT_EQ(anexos[3].nomeAdvogado, QStringLiteral("JOAO ADVOGADO"));
  EXPECT_EQ(registros[3].q[L::kAnoAtual], Valor::deTexto(u"40"));
  EXPECT_EQ(registros[3].q[L::kSjRendimento], Valor::deTexto(u"700"));
  EXPECT_EQ(anexos[4].numero, QStringLiteral("77001"));
  EXPECT_EQ(registros[4].q[L::kAnoAtual], Valor::deTexto(u"11"));

  // Accumulated income: the months summed, the quantity of months with its decimals.
  const L::Registro& rra = registros[5];
  EXPECT_EQ(rra.nome, QStringLiteral("EVA RAMOS"));
  EXPECT_EQ(rra.rra[0], Valor::deTexto(u"350"));
  EXPECT_EQ(rra.rra[6], Valor::deTexto(u"4"));
  EXPECT_EQ(registros[6].advogado, QStringLiteral("111444777"));
  EXPECT_EQ(registros[6].rra[4], Valor::deTexto(u"7"));

  // Each payment abroad, the undated one too.
  Valor pago, imposto;
  // Every record from index 7 on is a payment abroad (the E: keys), so their amounts are summed
  // and checked as totals.
  for (size_t i = 7; i < registros.size(); ++i) {
    pago += registros[i].q[L::kTributaveis];
    imposto += registros[i].q[L::kRetido];
  }
  EXPECT_EQ(pago, Valor::deTexto(u"1600"));
  EXPECT_EQ(imposto, Valor::deTexto(u"240"));
}

// Synthetic mode: the RRA row counts its items in quantidade, 2 here, and leaves the name empty.
TEST_F(TotalsByCodeReader, SyntheticRraRowsCountTheirItemsWithoutBeneficiary) {
  const auto registros = Le(false);
  const auto rra = std::find_if(registros.begin(), registros.end(), [](const L::Registro& r) { return r.secao == L::Secao::Rra; });
  ASSERT_NE(rra, registros.end());
  EXPECT_EQ(rra->quantidade, Valor::deReais(2));
  EXPECT_TRUE(rra->nome.isEmpty());
}

// Reinicia is called on the same reader without rebuilding the report, and must give the same keys
// and the same q arrays, record for record.
TEST_F(TotalsByCodeReader, StartsOverAfterReinicia) {
  const auto primeira = Le(true);
  m_leitor->Reinicia();
  const auto segunda = Todos();
  EXPECT_EQ(Chaves(segunda), Chaves(primeira));
  ASSERT_EQ(segunda.size(), primeira.size());
  for (size_t i = 0; i < segunda.size(); ++i) EXPECT_EQ(segunda[i].q, primeira[i].q) << i;
}

// A declaration created with no lines: SemDados reports it empty, while the code lists still come
// from the report's Leitura. binary_search needs sorted ranges; the exterior list is checked
// sorted first.
TEST_F(TotalsByCodeReader, TellsAnEmptyDeclarationAndTheCodeLists) {
  TTolv& vazia = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  TFoRelatoBenefPorCodigo2010 r(Indice(), true);
  ASSERT_TRUE(r.Carrega(vazia));
  EXPECT_TRUE(L::SemDados(r.Leitura()));
  const auto exterior = L::CodigosExterior(r.Leitura());
  EXPECT_TRUE(std::is_sorted(exterior.begin(), exterior.end()));
  EXPECT_TRUE(std::binary_search(exterior.begin(), exterior.end(), QStringLiteral("0473")));
  // CodigosSoEmpresas also takes the calendar year; 1708 is in that list and 0561 is not.
  const auto empresas = L::CodigosSoEmpresas(r.Leitura(), r.Tolv().GetAnoCalendario());
  EXPECT_TRUE(std::binary_search(empresas.begin(), empresas.end(), QStringLiteral("1708")));
  EXPECT_FALSE(std::binary_search(empresas.begin(), empresas.end(), QStringLiteral("0561")));
}

}  // namespace leitura_totais_por_codigo_testes

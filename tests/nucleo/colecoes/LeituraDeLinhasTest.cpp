/*
 * Checks that every way of reading stored lines gives the same lines with the same amounts: list
 * walks in each order, the statements of chosen beneficiaries, the beneficiary collection, and a
 * single lookup. Insercoes writes fifteen lines straight into the tables, some with judicial and
 * exempt rows, giving each column of each line its own amount. Soma folds everything a reader sees
 * of a line into one FNV-1a hash. The walks' hashes are then compared with values recorded
 * earlier. A further test checks that observers of a line are told once per load, after the whole
 * line is in.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

#include "nucleo/LinhasTeste.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"

// Its own scope: the test programs are built several files to a unit.
namespace leitura_de_linhas_testes {

namespace {

using namespace linhas_teste;
using R = TRendimentosTributaveis;

// Twelve months and then the thirteenth column, in the order the tables number them.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Thirteen columns of a series, named as the tables name them.
QStringList Colunas(const char* prefixo) {
  QStringList c;
  // Colunas("VL_RETIDO_") gives VL_RETIDO_JAN through VL_RETIDO_DEZ and then VL_RETIDO_13.
  for (const char* mes : kMeses) c << QString::fromLatin1(prefixo) + QString::fromLatin1(mes);
  return c;
}

// A distinct amount for a line and a column, with four decimals, as SQL text.
QString Quantia(int linha, int coluna) {
  const int64_t v = int64_t(linha) * 10'000'000 + int64_t(coluna) * 1'001 + 7;
  // The remainder is zero-padded to four digits, so a remainder of 7 is written ".0007", not ".7".
  return QStringLiteral("%1.%2").arg(v / 10000).arg(v % 10000, 4, 10, QLatin1Char('0'));
}

// One stored line of the fixture, written straight into the tables, amounts the code may not admit
// included: the walk applies the reading rules.
struct Fixa {
  int chave;
  int fonte;
  const char* codigo;
  // Goes to E_IN_PF_PJ: "1" and "2" for the person and company numbers below, "3" for the process
  // number.
  const char* tipo;
  const char* numero;  // without check digits
  const char* nome;
  const char* molestia;
  const char* laudo;  // SQL date, or null
  // Whether a JUDICIAIS row is written for the line and TEM_SUBJUDICE set; isento does the same
  // for ISENTOS and TEM_ISENTO.
  bool judicial;
  bool isento;
  const char* processo = "";
};

const Fixa kLinhas[] = {
    {1, 1, "0561", "1", "111444777", "JOSÉ DA SILVA", "S", "'2013-07-15'", true, true},
    {2, 1, "0588", "1", "111444777", "JOSÉ DA SILVA", "N", "NULL", true, false},
    {3, 1, "3208", "1", "529982247", "MARIA D'ÁVILA", "S", "'1899-12-30'", true, true},
    {4, 1, "5936", "2", "112223330001", "EMPRESA ÚNICA LTDA", "N", "NULL", true, true},
    {5, 1, "1708", "2", "112223330001", "EMPRESA ÚNICA LTDA", "N", "NULL", false, true},
    {6, 1, "3533", "1", "390533447", "ANA SOUZA", "N", "'2013-01-02'", false, false},
    {7, 1, "0561", "1", "390533447", "ANA SOUZA", "S", "NULL", false, true},
    {8, 1, "0561", "2", "443332220001", "OUTRA EMPRESA SA", "S", "NULL", true, false},
    {9, 1, "5936", "3", "00012345620135010001", "PROCESSO TRABALHISTA", "N", "NULL", true, true, "0001234"},
    {10, 1, "0588", "1", "123456789", "ÇÃO ÑANDU", "N", "NULL", false, false},
    {11, 1, "3208", "1", "987654321", "PEDRO ALVES", "N", "NULL", true, false},
    {12, 1, "0561", "1", "123456789", "ÇÃO ÑANDU", "N", "'2013-12-31'", true, true},
    {13, 2, "6800", "1", "111444777", "JOSÉ DA SILVA", "N", "NULL", true, true},
    {14, 2, "6800", "2", "112223330001", "EMPRESA ÚNICA LTDA", "S", "NULL", false, true},
    {15, 2, "6800", "1", "529982247", "MARIA D'ÁVILA", "N", "NULL", true, false},
};

QString Insercoes() {
  // Five key columns, then eight series of thirteen months (the 104 amounts written below), then
  // eight text and flag columns, in the order the values are appended.
  QStringList itens = {"TOLV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ"};
  for (const char* p : {"VL_RENDIME_", "VL_DEDUCAO_", "VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_", "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_",
                        "VL_RETIDO_", "VL_MOLESTIA_"})
    itens << Colunas(p);
  itens << QStringList{"NM_NM_EMPR", "E_PROCESSO", "E_VARA", "E_MUNICIPIO", "IN_MOLESTIA", "DATA_LAUDO", "TEM_SUBJUDICE",
                       "TEM_ISENTO"};
  // Ten series of thirteen months, matching the 130 amounts written per judicial row.
  QStringList judiciais = {"E_TOLV_ITEM_DK"};
  for (const char* p : {"VL_RENDIME_", "VL_DEDUCAO_", "VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_", "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_",
                        "VL_RETIDO_", "VL_DEPOSITO_", "VL_ANOATUAL_", "VL_ANOANTERIOR_"})
    judiciais << Colunas(p);
  // Six series of thirteen (78 amounts), then four annual fields; the third of these is text.
  QStringList isentos = {"E_TOLV_ITEM_DK"};
  for (const char* p : {"VL_RIP65_", "VL_BOLSA_", "VL_DAC_", "VL_PDV_", "VL_AP_", "VL_COPA_"}) isentos << Colunas(p);
  isentos << QStringList{"VL_ANUAL_OUTRO", "VL_ANUAL_DESCOUTRO", "VL_ANUAL_LUCDIV", "VL_ANUAL_TITSOC"};

  QString sql;
  for (const Fixa& f : kLinhas) {
    QStringList v = {QString::number(f.chave), QString::number(f.fonte), QStringLiteral("'%1'").arg(QString::fromLatin1(f.codigo)),
                     QStringLiteral("'%1'").arg(QString::fromLatin1(f.tipo)),
                     QStringLiteral("'%1'").arg(QString::fromLatin1(f.numero))};
    // Offsets 0–103 here, 200–329 for judicial rows and 400–482 for exempt rows, so no two fields
    // of one line share an amount.
    for (int c = 0; c < 104; ++c) v << Quantia(f.chave, c);
    // Quotes are doubled so names like MARIA D'ÁVILA stay valid SQL; the laudo goes in unquoted
    // because it is either a quoted date or NULL.
    v << QStringLiteral("'%1'").arg(QString::fromUtf8(f.nome).replace(u'\'', QStringLiteral("''")))
      << QStringLiteral("'%1'").arg(QString::fromLatin1(f.processo)) << QStringLiteral("'VARA %1'").arg(f.chave)
      << QStringLiteral("'MUNICÍPIO %1'").arg(f.chave) << QStringLiteral("'%1'").arg(QString::fromLatin1(f.molestia))
      << QString::fromLatin1(f.laudo) << (f.judicial ? QStringLiteral("1") : QStringLiteral("0"))
      << (f.isento ? QStringLiteral("1") : QStringLiteral("0"));
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (%1) VALUES (%2);\n").arg(itens.join(u','), v.join(u','));
    if (f.judicial) {
      QStringList j = {QString::number(f.chave)};
      for (int c = 0; c < 130; ++c) j << Quantia(f.chave, 200 + c);
      sql += QStringLiteral("INSERT INTO JUDICIAIS (%1) VALUES (%2);\n").arg(judiciais.join(u','), j.join(u','));
    }
    if (f.isento) {
      QStringList s = {QString::number(f.chave)};
      for (int c = 0; c < 78; ++c) s << Quantia(f.chave, 400 + c);
      s << Quantia(f.chave, 480) << QStringLiteral("'Prêmio nº %1'").arg(f.chave) << Quantia(f.chave, 481)
        << Quantia(f.chave, 482);
      sql += QStringLiteral("INSERT INTO ISENTOS (%1) VALUES (%2);\n").arg(isentos.join(u','), s.join(u','));
    }
  }
  // Restarts the key generator at 100, past the fixed keys 1–15, so keys it hands out later cannot
  // clash with them.
  return sql + QStringLiteral("ALTER SEQUENCE GEN_TOLV_ITEM_DK RESTART WITH 100;");
}

// FNV-1a over everything a reader of a line sees.
class Soma {
 public:
  // Eight bytes, lowest first.
  void Junta(int64_t v) {
    for (int i = 0; i < 8; ++i) Byte(uint8_t(uint64_t(v) >> (8 * i)));
  }
  // Each UTF-16 unit is fed as a full value, and -1 ends the string, so "AB" followed by "C"
  // hashes differently from "A" followed by "BC".
  void Junta(const QString& t) {
    for (QChar c : t) Junta(int64_t(c.unicode()));
    Junta(int64_t(-1));
  }
  void Junta(TTolvItem& l) {
    Junta(l.GetTolvItemDK());
    Junta(l.GetIndicadorAnexo());
    Junta(l.GetCodigoRetencao().GetCodigo());
    Junta(l.GetBeneficiario().GetNiDigitos());
    Junta(l.GetBeneficiario().GetNome().GetValor());
    Junta(l.GetProcesso().GetValor());
    Junta(l.GetVara().GetValor());
    Junta(l.GetMunicipio().GetValor());
    Junta(l.GetInMolestia().GetValor());
    Junta(l.GetDataLaudo().GetValor());
    Junta(int64_t(l.GetDeducaoEspecializada()));
    auto serie = [this](const TSerieMensal& s) {
      for (int m = 1; m <= TSerieMensal::kMeses; ++m) Junta(s.Mes(m).GetValorInterno().dezMilesimos());
    };
    // The taxable and suspended series of the same index are fed one after the other.
    for (int s = 0; s < R::kSeries; ++s) {
      serie(l.GetTributaveis().GetSerie(R::Serie(s)));
      serie(l.GetSubJudice().GetSerie(R::Serie(s)));
    }
    serie(l.GetSubJudice().GetDepositos());
    serie(l.GetCompensacao().GetSerieAnoAtual());
    serie(l.GetCompensacao().GetSerieAnoAnterior());
    for (int s = 0; s < TRendimentosIsentos::kSeries; ++s) serie(l.GetIsentos().GetSerie(TRendimentosIsentos::Serie(s)));
    TRendimentosIsentos& i = l.GetIsentos();
    for (TMonetario* m : {&i.GetAnualOutros(), &i.GetAnualLucrosDiv96(), &i.GetAnualTitularSocio()})
      Junta(m->GetValorInterno().dezMilesimos());
    Junta(i.GetAnualEspecificarOutros().GetValor());
    // The live totals follow what was read.
    for (int m = 1; m <= 14; ++m) Junta(l.GetTotalMes(m).GetValorInterno().dezMilesimos());
    Junta(l.GetTributaveis().GetTotalRendimento().GetValorInterno().dezMilesimos());
  }
  uint64_t Valor() const { return m_h; }

 private:
  // One FNV-1a step: XOR in the byte, then multiply by the 64-bit FNV prime modulo 2^64.
  void Byte(uint8_t b) {
    m_h ^= b;
    m_h *= 1099511628211ULL;
  }
  // The 64-bit FNV offset basis.
  uint64_t m_h = 14695981039346656037ULL;
};

class LineReading : public ComLinhas {
 protected:
  void SetUp() override {
    ComLinhas::SetUp();
    // Made once per run and copied: the same lines with the same keys in every test.
    declaracao_teste::BancoPreparado(m_pasta, QStringLiteral("leitura-de-linhas"), kBanco, Insercoes());
    m_fundo.SetFonteDK(QStringLiteral("2"));
  }
  void TearDown() override {
    m_fundo.LiberaItens();
    ComLinhas::TearDown();
  }

  // Walks a section in list mode; the keys in the order read.
  std::vector<int> Percorre(TTolvAnexo& dono, uint8_t ordem, Soma& soma) {
    TColecaoTolvItem& itens = dono.GetItens();
    // Order and list mode are set before the first load. A single TTolvItem is reloaded for every
    // row.
    itens.SetOrdem(ordem);
    itens.SetModoLista(true);
    TTolvItem l(m_tolv, dono);
    std::vector<int> chaves;
    for (itens.CarregaPrimeiro(l); !itens.NoFim(); itens.CarregaProximo(l)) {
      chaves.push_back(l.GetTolvItemDK().toInt());
      soma.Junta(l);
      // Loading alone must not leave a line marked as changed.
      EXPECT_FALSE(l.GetModificado()) << chaves.back();
    }
    return chaves;
  }

  TAnexoFC m_fundo{m_tolv};
};

// What the walks gave before they read the lines through plain statements.
constexpr uint64_t kSomaDasListas = 5345291250153711243ULL;
constexpr uint64_t kSomaDosComprovantes = 6355779974747789198ULL;
constexpr uint64_t kSomaDosBeneficiarios = 12294081404732776069ULL;

TEST_F(LineReading, EveryWalkYieldsTheSameLinesAndAmounts) {
  Soma soma;
  // The declaration's own section reads only source 1's lines.
  const std::vector<int> porChave = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(Percorre(m_tolv, TColecaoTolvItem::kTodas, soma), porChave);
  EXPECT_EQ(Percorre(m_tolv, TColecaoTolvItem::kPorChave, soma), porChave);
  EXPECT_EQ(Percorre(m_tolv, TColecaoTolvItem::kVerificacao, soma), porChave);
  EXPECT_EQ(Percorre(m_tolv, TColecaoTolvItem::kPorBeneficiario, soma),
            (std::vector<int>{1, 2, 12, 10, 7, 6, 3, 11, 5, 4, 8, 9}));
  EXPECT_EQ(Percorre(m_fundo, TColecaoTolvItem::kTodas, soma), (std::vector<int>{13, 14, 15}));
  // One hash covers all five walks, so an amount misread in any order changes it.
  EXPECT_EQ(soma.Valor(), kSomaDasListas) << soma.Valor();

  // The statements: every line of each beneficiary, of every source.
  Soma comprovantes;
  std::vector<int> vistas;
  // The fixture's stored numbers with their check digits added; the last one is the process
  // number, which has none.
  for (const QString& numero : {QStringLiteral("11144477735"), QStringLiteral("11222333000181"),
                                QStringLiteral("52998224725"), QStringLiteral("00012345620135010001")}) {
    TBeneficiarioTolv b(&m_tolv);
    b.SetNi(numero);
    m_tolv.GetItens().CarregaComprovante(b, [&](TTolvItem& l) {
      vistas.push_back(l.GetTolvItemDK().toInt());
      comprovantes.Junta(l);
    });
  }
  // A statement crosses sources: 111444777 gathers 1 and 2 from source 1 and 13 from source 2.
  EXPECT_EQ(vistas, (std::vector<int>{1, 2, 13, 4, 5, 14, 3, 15, 9}));
  EXPECT_EQ(comprovantes.Valor(), kSomaDosComprovantes) << comprovantes.Valor();

  // The beneficiaries, by number and by name.
  Soma beneficiarios;
  TColecaoBeneficiario& colecao = m_tolv.GetColecaoBeneficiario();
  QStringList lidos;
  for (uint8_t ordem : {TColecaoBeneficiario::kPorNumero, TColecaoBeneficiario::kPorNome}) {
    colecao.SetOrdem(ordem);
    colecao.SetModoLista(true);
    TBeneficiarioTolv b(&m_tolv);
    for (colecao.CarregaPrimeiro(b); !colecao.NoFim(); colecao.CarregaProximo(b)) {
      lidos << b.GetNiDigitos();
      beneficiarios.Junta(b.GetNiDigitos());
      beneficiarios.Junta(b.GetNome().GetValor());
    }
  }
  // Eight distinct beneficiaries, each read once per order.
  EXPECT_EQ(lidos.size(), 16);
  EXPECT_EQ(beneficiarios.Valor(), kSomaDosBeneficiarios) << beneficiarios.Valor() << ' ' << lidos.join(u' ').toStdString();
}

// Told of a change of one amount or total of a line: counts the calls and keeps what the line held
// at each.
struct Ouvinte : IObservador {
  explicit Ouvinte(TTolvItem& l) : linha(l) {}
  void Alterado(IObservavel*) override {
    ++chamadas;
    // Takes values at the moment of the notice, so the test can tell whether the line was complete
    // when the notice came.
    dezembro = linha.GetTributaveis().GetRendimento(12).GetValorInterno();
    isento = linha.GetIsentos().GetAnualTitularSocio().GetValorInterno();
  }
  void Liberado(IObservavel*) override {}
  TTolvItem& linha;
  int chamadas = 0;
  Valor dezembro, isento;
};

TEST_F(LineReading, ObserversHearOfALoadOnceWhenItIsOver) {
  TColecaoTolvItem& itens = m_tolv.GetItens();
  itens.SetModoLista(true);
  // One line, reloaded three times, with an observer on a single month and another on the total.
  TTolvItem l(m_tolv, m_tolv);
  Ouvinte janeiro(l), total(l);
  l.GetTributaveis().GetRendimento(1).AdicionaObservador(&janeiro);
  l.GetTributaveis().GetTotalRendimento().AdicionaObservador(&total);
  for (int carga = 1; carga <= 3; ++carga) {
    if (carga == 1)
      itens.CarregaPrimeiro(l);
    else
      itens.CarregaProximo(l);
    // Once per load, though twelve months of the total changed; and only once all of the line
    // was in, the child values read last included.
    EXPECT_EQ(janeiro.chamadas, carga);
    EXPECT_EQ(total.chamadas, carga);
    // December matches its final value, so the January notice came after the last month was set.
    EXPECT_EQ(janeiro.dezembro, l.GetTributaveis().GetRendimento(12).GetValorInterno()) << carga;
    EXPECT_EQ(total.isento, l.GetIsentos().GetAnualTitularSocio().GetValorInterno()) << carga;
  }
  // The observers are declared after the line and so destroyed before it; they are detached here
  // first.
  l.GetTributaveis().GetRendimento(1).RemoveObservador(&janeiro);
  l.GetTributaveis().GetTotalRendimento().RemoveObservador(&total);
}

// A line read in a list is the line read on its own by the browsing lookup.
TEST_F(LineReading, AListedLineIsTheLineBrowsingFinds) {
  // Key to the hash of the line as the list walk read it. The map keeps filling across both
  // sections.
  std::map<int, uint64_t> listadas;
  for (TTolvAnexo* dono : {static_cast<TTolvAnexo*>(&m_tolv), static_cast<TTolvAnexo*>(&m_fundo)}) {
    TColecaoTolvItem& itens = dono->GetItens();
    itens.SetModoLista(true);
    TTolvItem l(m_tolv, *dono);
    for (itens.CarregaPrimeiro(l); !itens.NoFim(); itens.CarregaProximo(l)) {
      Soma s;
      s.Junta(l);
      listadas[l.GetTolvItemDK().toInt()] = s.Valor();
    }
    // Busca reads a single line, and it is called with list mode off.
    itens.SetModoLista(false);
    for (const auto& [chave, soma] : listadas) {
      TTolvItem achada(m_tolv, *dono);
      achada.SetTolvItemDK(QString::number(chave));
      if (!itens.Busca(achada)) continue;
      Soma s;
      s.Junta(achada);
      EXPECT_EQ(s.Valor(), soma) << chave;
    }
  }
  // Twelve lines from the declaration's section plus three from the fund's.
  EXPECT_EQ(listadas.size(), 15u);
}

}  // namespace

}  // namespace leitura_de_linhas_testes

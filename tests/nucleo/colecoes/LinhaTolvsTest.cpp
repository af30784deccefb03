// The declaration header's owner against the shipped databases: the tables that keep the row and
// the procedures that store it hold exactly the columns it describes, and every value it writes
// comes back from where it was stored.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/CabecalhoCompleto.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace linha_tolvs_testes {

namespace {

using L = LinhaTolvs;
using cabecalho_completo::Preenche;
using cabecalho_completo::Valores;

const QString kIndice = QStringLiteral("Tolv.FDB");
const QString kModelo = QStringLiteral("TOLV2014PD.FDB");

struct Campo {
  QString nome;
  QString tipo;
};

QString NomeTipo(L::Tipo tipo) {
  switch (tipo) {
    case L::Tipo::Texto: return QStringLiteral("text");
    case L::Tipo::Inteiro: return QStringLiteral("integer");
    case L::Tipo::Data: return QStringLiteral("date");
    case L::Tipo::DataHora: return QStringLiteral("timestamp");
  }
  return {};
}

// The kind of an engine's field type, as the program reads it.
QString NomeTipoBanco(int tipo) {
  switch (tipo) {
    case 14:
    case 37: return QStringLiteral("text");
    case 7:
    case 8:
    case 16: return QStringLiteral("integer");
    case 12: return QStringLiteral("date");
    case 35: return QStringLiteral("timestamp");
  }
  return QStringLiteral("type %1").arg(tipo);
}

std::vector<Campo> LeCampos(bd::Conexao& conexao, const QString& sql, const QString& nome) {
  bd::Transacao t(conexao, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta q(t, sql);
  q.param(QStringLiteral("NOME"), nome);
  std::vector<Campo> campos;
  for (q.abre(); !q.eof(); q.proximo()) campos.push_back({q.campo(1).texto().trimmed(), NomeTipoBanco(q.campo(2).inteiro())});
  t.commit();
  return campos;
}

std::vector<Campo> ColunasDoBanco(bd::Conexao& conexao, L::Tabela tabela) {
  return LeCampos(conexao,
                  QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF\n"
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
                                 "WHERE RF.RDB$RELATION_NAME = :NOME ORDER BY RF.RDB$FIELD_POSITION"),
                  L::NomeTabela(tabela));
}

std::vector<Campo> EntradasDoBanco(bd::Conexao& conexao, L::Gravacao gravacao) {
  return LeCampos(conexao,
                  QStringLiteral("SELECT P.RDB$PARAMETER_NAME, F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS P\n"
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE\n"
                                 "WHERE P.RDB$PROCEDURE_NAME = :NOME AND P.RDB$PARAMETER_TYPE = 0\n"
                                 "ORDER BY P.RDB$PARAMETER_NUMBER"),
                  L::Procedimento(gravacao));
}

std::vector<Campo> Descritas(const std::vector<L::Coluna>& colunas, L::Tabela tabela = L::kTolvsIndice) {
  std::vector<Campo> campos;
  for (L::Coluna c : colunas) campos.push_back({L::Nome(c, tabela), NomeTipo(L::Descreve(c).tipo)});
  return campos;
}

// What the database holds that the owner does not describe, and the reverse; with `ordem`, also
// columns that stand in another order.
QStringList Diferencas(const std::vector<Campo>& descritos, const std::vector<Campo>& banco, bool ordem) {
  auto procura = [](const std::vector<Campo>& campos, const QString& nome) {
    return std::find_if(campos.begin(), campos.end(), [&](const Campo& c) { return c.nome == nome; });
  };
  QStringList d;
  for (const Campo& c : banco)
    if (procura(descritos, c.nome) == descritos.end()) d << c.nome + QStringLiteral(" is not described");
  for (const Campo& c : descritos) {
    const auto achado = procura(banco, c.nome);
    if (achado == banco.end())
      d << c.nome + QStringLiteral(" is not in the database");
    else if (achado->tipo != c.tipo)
      d << c.nome + QStringLiteral(" is ") + achado->tipo + QStringLiteral(", described as ") + c.tipo;
  }
  if (d.isEmpty() && ordem)
    for (size_t i = 0; i < banco.size(); ++i)
      if (banco[i].nome != descritos[i].nome) d << banco[i].nome + QStringLiteral(" stands in another order");
  return d;
}

QStringList DiferencasTabela(const PastaProgramaTemp& pasta, const QString& banco, L::Tabela tabela) {
  bd::Conexao conexao(pasta.dados() + u'/' + banco);
  conexao.conecta();
  return Diferencas(Descritas(L::Colunas(tabela), tabela), ColunasDoBanco(conexao, tabela), true);
}

QStringList DiferencasProcedimento(const PastaProgramaTemp& pasta, const QString& banco, L::Gravacao gravacao) {
  bd::Conexao conexao(pasta.dados() + u'/' + banco);
  conexao.conecta();
  return Diferencas(Descritas(L::Entradas(gravacao)), EntradasDoBanco(conexao, gravacao), false);
}

struct CasoTabela {
  const char* banco;
  L::Tabela tabela;
};

TEST(HeaderRowOwner, DescribesEveryColumnOfTheTablesThatKeepTheRowInTheirOrder) {
  PastaProgramaTemp pasta(true);
  for (const CasoTabela& c : {CasoTabela{"Tolv.FDB", L::kTolvsIndice}, CasoTabela{"TOLV2014PD.FDB", L::kTolvsDeclaracao},
                              CasoTabela{"Tolv.FDB", L::kResponsaveis}})
    EXPECT_EQ(DiferencasTabela(pasta, QString::fromLatin1(c.banco), c.tabela), QStringList())
        << c.banco << ' ' << L::NomeTabela(c.tabela).toStdString();
}

struct CasoProcedimento {
  const char* banco;
  L::Gravacao gravacao;
};

const CasoProcedimento kProcedimentos[] = {{"Tolv.FDB", L::Gravacao::Indice},
                                           {"TOLV2014PD.FDB", L::Gravacao::Declaracao},
                                           {"TOLV2014PD.FDB", L::Gravacao::NovoNumero}};

TEST(HeaderRowOwner, GivesEveryInputOfTheProceduresThatStoreTheRow) {
  PastaProgramaTemp pasta(true);
  for (const CasoProcedimento& c : kProcedimentos)
    EXPECT_EQ(DiferencasProcedimento(pasta, QString::fromLatin1(c.banco), c.gravacao), QStringList())
        << c.banco << ' ' << L::Procedimento(c.gravacao).toStdString();
}

// A column or an input added on one side only is found: the check above stands guard.
struct CasoDesencontro {
  const char* banco;
  const char* alteracao;
  L::Tabela tabela;  // 0: the procedure of `gravacao`
  L::Gravacao gravacao;
  const char* diferenca;
};

TEST(HeaderRowOwner, ACheckOfTheDescriptionFindsWhatOnlyTheDatabaseHas) {
  const CasoDesencontro casos[] = {
      {"Tolv.FDB", "ALTER TABLE TOLVS ADD IN_NOVO SMALLINT DEFAULT 0 NOT NULL;", L::kTolvsIndice, L::Gravacao::Indice,
       "IN_NOVO is not described"},
      {"Tolv.FDB", "ALTER TABLE RESPONSAVEIS ADD ED_CELULAR VARCHAR(20);", L::kResponsaveis, L::Gravacao::Indice,
       "ED_CELULAR is not described"},
      {"TOLV2014PD.FDB", "ALTER TABLE TOLVS ADD ED_CELULAR VARCHAR(20);", L::kTolvsDeclaracao, L::Gravacao::Declaracao,
       "ED_CELULAR is not described"},
      {"TOLV2014PD.FDB",
       "CREATE OR ALTER PROCEDURE ATU_TOLV (AN_RETENCA VARCHAR(4), IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(14), "
       "NM_NM_EMPR VARCHAR(150), NM_RESP VARCHAR(150)) AS BEGIN END;",
       L::Tabela(0), L::Gravacao::NovoNumero, "NM_RESP is not described"},
      {"TOLV2014PD.FDB",
       "CREATE OR ALTER PROCEDURE ATU_TOLV (AN_RETENCA VARCHAR(4), IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(14)) "
       "AS BEGIN END;",
       L::Tabela(0), L::Gravacao::NovoNumero, "NM_NM_EMPR is not in the database"},
      {"TOLV2014PD.FDB",
       "CREATE OR ALTER PROCEDURE ATU_TOLV (AN_RETENCA INTEGER, IN_PF_PJ VARCHAR(1), NR_PF_PJ VARCHAR(14), "
       "NM_NM_EMPR VARCHAR(150)) AS BEGIN END;",
       L::Tabela(0), L::Gravacao::NovoNumero, "AN_RETENCA is integer, described as text"},
  };
  for (const CasoDesencontro& c : casos) {
    PastaProgramaTemp pasta(true);
    const QString banco = QString::fromLatin1(c.banco);
    pasta.roda(banco, QString::fromLatin1(c.alteracao));
    const QStringList d = c.tabela ? DiferencasTabela(pasta, banco, c.tabela) : DiferencasProcedimento(pasta, banco, c.gravacao);
    EXPECT_EQ(d, QStringList{QString::fromLatin1(c.diferenca)}) << c.alteracao;
  }
}

L::Coluna PeloNome(const QString& nome) {
  for (L::Coluna c : L::Colunas(L::kTolvsIndice))
    if (L::Nome(c) == nome) return c;
  ADD_FAILURE() << nome.toStdString() << " is no column of the header";
  return L::kTolvDk;
}

// A value of its own for every column and round, each fitting the narrowest column of its kind.
bd::Dado Valor(L::Coluna c, int rodada) {
  switch (L::Descreve(c).tipo) {
    case L::Tipo::Texto: return QString(QChar(char16_t((rodada ? 0xC0 : 0x41) + c)));
    case L::Tipo::Inteiro: return 100 * rodada + c + 1;
    case L::Tipo::Data: return QDate(2013, 1, 1).addDays(40 * rodada + c);
    case L::Tipo::DataHora: return QDateTime(QDate(2013, 6, 1).addDays(rodada), QTime(10, c, rodada));
  }
  return {};
}

// Stores a row of distinct values through a store's procedure, twice (a new row, then the same
// row changed), and reads it back from where the declarations index or the file writer reads it.
struct CasoGravacao {
  const char* banco;
  L::Gravacao gravacao;
  const char* leitura;
  L::Tabela tabela;
};

TEST(HeaderRowOwner, EachStoreKeepsEveryInputInItsOwnColumn) {
  const CasoGravacao casos[] = {
      {"Tolv.FDB", L::Gravacao::Indice,
       "Select D.*, R.* from TOLVS D\nLEFT JOIN RESPONSAVEIS R\nON D.RESP_PF = R.NR_PF", L::kTolvsIndice},
      {"TOLV2014PD.FDB", L::Gravacao::Declaracao, "SELECT * FROM TOLVS", L::kTolvsDeclaracao},
  };
  for (const CasoGravacao& caso : casos) {
    PastaProgramaTemp pasta(true);
    bd::Conexao conexao(pasta.dados() + u'/' + QString::fromLatin1(caso.banco));
    conexao.conecta();
    bd::Dado chave;
    for (int rodada = 0; rodada < 2; ++rodada) {
      L escrita;
      for (L::Coluna c : L::Entradas(caso.gravacao)) escrita.Define(c, Valor(c, rodada));
      // The index's key is the procedure's to give.
      escrita.Define(L::kTolvDk, chave);
      bd::Transacao t(conexao);
      bd::Procedimento p(t, L::Procedimento(caso.gravacao));
      escrita.Preenche(p, caso.gravacao);
      p.executa();
      if (caso.gravacao == L::Gravacao::Indice) chave = p.saida(QStringLiteral("TOLV_DK_OUT")).inteiro();
      bd::Consulta q(t, QString::fromLatin1(caso.leitura));
      q.abre();
      ASSERT_FALSE(q.eof()) << caso.banco;
      const L lida = L::Le(q, caso.tabela);
      q.proximo();
      EXPECT_TRUE(q.eof()) << caso.banco << " keeps one row";
      for (L::Coluna c : L::Entradas(caso.gravacao)) {
        if (c == L::kTolvDk) continue;
        EXPECT_EQ(lida.Texto(c), escrita.Texto(c)) << caso.banco << ", round " << rodada << ": " << L::Nome(c).toStdString();
      }
      t.commit();
    }
  }
}

// A declaration stored through a store's procedure loads back whole from that table: a company
// and a person, their indicators in patterns that tell each from the others.
TEST(HeaderRowOwner, ADeclarationStoredComesBackWhole) {
  for (const CasoGravacao& caso :
       {CasoGravacao{"Tolv.FDB", L::Gravacao::Indice,
                     "Select D.*, R.* from TOLVS D\nLEFT JOIN RESPONSAVEIS R\nON D.RESP_PF = R.NR_PF", L::kTolvsIndice},
        CasoGravacao{"TOLV2014PD.FDB", L::Gravacao::Declaracao, "SELECT * FROM TOLVS", L::kTolvsDeclaracao}}) {
    PastaProgramaTemp pasta(true);
    bd::Conexao conexao(pasta.dados() + u'/' + QString::fromLatin1(caso.banco));
    conexao.conecta();
    for (const cabecalho_completo::Declarante& d : cabecalho_completo::Todos()) {
      const std::string onde = std::string(caso.banco) + ", " + d.caso;
      TErros errosGravada(false), errosLida(false);
      TTolv gravada, lida;
      gravada.SetErros(&errosGravada);
      lida.SetErros(&errosLida);
      Preenche(gravada, d);
      // Each declarant alone in the table: what it stored is undone before the next.
      bd::Transacao t(conexao);
      bd::Procedimento p(t, L::Procedimento(caso.gravacao));
      L::Da(gravada, caso.gravacao).Preenche(p, caso.gravacao);
      p.executa();
      bd::Consulta q(t, QString::fromLatin1(caso.leitura));
      q.abre();
      ASSERT_FALSE(q.eof()) << onde;
      L::Le(q, caso.tabela).Carrega(lida, caso.tabela);
      EXPECT_EQ(Valores(lida), Valores(gravada)) << onde;
      EXPECT_EQ(errosLida.GetQuantidade(), 0) << onde;
      if (caso.gravacao == L::Gravacao::Indice) {
        EXPECT_EQ(lida.GetTolvDK(), QString::number(p.saida(QStringLiteral("TOLV_DK_OUT")).inteiro())) << onde;
        EXPECT_EQ(lida.GetArquivo(), gravada.GetNomeBancoDeclaracao()) << onde;
      }
      q.fecha();
      t.rollback();
      lida.LiberaItens();
      gravada.LiberaItens();
    }
  }
}

// Every column a store writes is made from the declaration (Da) and read back into it (Carrega): a
// declaration with every header value set leaves no input null nor at what an empty declaration
// writes, and the row it is loaded from writes the same row again. A column left out of either
// fails here, before any database, and so do two indicators swapped in one of them: the
// declarants' patterns tell every indicator from the others.
TEST(HeaderRowOwner, DaAndCarregaMapEveryColumn) {
  const struct {
    L::Gravacao gravacao;
    L::Tabela tabela;
  } casos[] = {{L::Gravacao::Indice, L::kTolvsIndice}, {L::Gravacao::Declaracao, L::kTolvsDeclaracao}};
  for (const auto& caso : casos) {
    for (const cabecalho_completo::Declarante& d : cabecalho_completo::Todos()) {
      const std::string onde = std::string(caso.tabela == L::kTolvsIndice ? "index, " : "declaration, ") + d.caso;
      TErros errosCheia(false), errosVazia(false), errosLida(false);
      TTolv cheia, vazia, lida;
      cheia.SetErros(&errosCheia);
      vazia.SetErros(&errosVazia);
      lida.SetErros(&errosLida);
      Preenche(cheia, d);
      cheia.SetTolvDK(QStringLiteral("7"));
      const L escrita = L::Da(cheia, caso.gravacao);
      const L vaziaEscrita = L::Da(vazia, caso.gravacao);
      escrita.Carrega(lida, caso.tabela);
      const L deNovo = L::Da(lida, caso.gravacao);
      for (L::Coluna c : L::Entradas(caso.gravacao)) {
        const std::string nome = L::Nome(c).toStdString() + " (" + onde + ")";
        EXPECT_FALSE(escrita.Nulo(c)) << nome;
        // A declaration's own row is of no kind but 0; only the company with every value set
        // stands away from an empty declaration everywhere.
        if (c != L::kInTipo && std::string_view(d.caso) == cabecalho_completo::kEmpresa.caso) {
          EXPECT_NE(escrita.Texto(c), vaziaEscrita.Texto(c)) << nome;
        }
        EXPECT_EQ(deNovo.Texto(c), escrita.Texto(c)) << nome;
      }
      for (const auto& [coluna, valor] : cabecalho_completo::IndicadoresGuardados(d))
        EXPECT_EQ(escrita.Texto(PeloNome(coluna)), valor) << coluna.toStdString() << " (" << onde << ")";
      EXPECT_EQ(Valores(lida), Valores(cheia)) << onde;
      EXPECT_EQ(errosLida.GetQuantidade(), 0) << onde;
      lida.LiberaItens();
      vazia.LiberaItens();
      cheia.LiberaItens();
    }
  }
}

// A store that leaves an input unset writes what the table would: each column's default.
TEST(HeaderRowOwner, AnInputLeftUnsetStoresTheColumnsDefault) {
  const struct {
    const char* banco;
    L::Gravacao gravacao;
    L::Tabela tabela;
    const char* selecao;
    const char* insercao;  // the same row, written by the table alone
  } casos[] = {
      {"Tolv.FDB", L::Gravacao::Indice, L::kTolvsIndice,
       "SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = R.NR_PF WHERE D.AN_RETENCA = '2014'",
       "INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA) VALUES (2, '2', '114447770001', '2014')"},
      {"TOLV2014PD.FDB", L::Gravacao::Declaracao, L::kTolvsDeclaracao, "SELECT * FROM TOLVS WHERE AN_RETENCA = '2014'",
       "UPDATE OR INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA) VALUES (1, '2', '114447770001', '2014') "
       "MATCHING (TOLV_DK)"},
  };
  for (const auto& caso : casos) {
    const QString banco = QString::fromLatin1(caso.banco);
    L pelaTabela, peloProcedimento;
    for (const bool procedimento : {false, true}) {
      PastaProgramaTemp pasta(true);
      bd::Conexao conexao(pasta.dados() + u'/' + banco);
      conexao.conecta();
      bd::Transacao t(conexao);
      if (procedimento) {
        L linha;
        linha.Define(L::kInPfPj, QStringLiteral("2"));
        linha.Define(L::kNrPfPj, QStringLiteral("114447770001"));
        linha.Define(L::kAnRetenca, QStringLiteral("2014"));
        bd::Procedimento p(t, L::Procedimento(caso.gravacao));
        linha.Preenche(p, caso.gravacao);
        p.executa();
      } else {
        bd::Consulta(t, QString::fromLatin1(caso.insercao)).executa();
      }
      bd::Consulta q(t, QString::fromLatin1(caso.selecao));
      q.abre();
      ASSERT_FALSE(q.eof()) << caso.banco;
      (procedimento ? peloProcedimento : pelaTabela) = L::Le(q, caso.tabela);
      t.commit();
    }
    for (L::Coluna c : L::Colunas(caso.tabela)) {
      if (c == L::kTolvDk) continue;
      const auto mostra = [c](const L& l) { return l.Nulo(c) ? QStringLiteral("null") : u'"' + l.Texto(c) + u'"'; };
      EXPECT_EQ(mostra(peloProcedimento), mostra(pelaTabela)) << caso.banco << ' ' << L::Nome(c).toStdString();
    }
  }
}

// The keyed path whole: a company's declaration and a person's, created through the index
// collection, load back with every header value, from the index's row and from their own
// databases', and their rows hold each indicator in its own column.
class HeaderRowKeyedIn : public declaracao_teste::ComBancos {};

TEST_F(HeaderRowKeyedIn, ComesBackWholeFromTheIndexAndFromItsDatabase) {
  const std::vector<cabecalho_completo::Declarante> declarantes = cabecalho_completo::EmpresaEPessoa();
  std::vector<QStringList> gravados;
  for (const cabecalho_completo::Declarante& d : declarantes) {
    TErros erros(false);
    TTolv gravada;
    gravada.SetErros(&erros);
    Preenche(gravada, d);
    {
      TColecaoTolv indice;
      indice.Inclui(gravada);
    }
    gravados.push_back(Valores(gravada));
    gravada.LiberaItens();
  }
  for (size_t i = 0; i < declarantes.size(); ++i) {
    const cabecalho_completo::Declarante& d = declarantes[i];
    EXPECT_EQ(cabecalho_completo::ValoresDoIndice(d.Ni()), gravados[i]) << d.caso;
    TErros errosBanco(false);
    TTolv doBanco;
    doBanco.SetErros(&errosBanco);
    ASSERT_EQ(TColecaoTolv::LeCabecalhoBanco(d.Banco(), doBanco), TColecaoTolv::Cabecalho::Lido) << d.caso;
    EXPECT_EQ(Valores(doBanco), gravados[i]) << d.caso;
    EXPECT_EQ(errosBanco.GetQuantidade(), 0) << d.caso;
    doBanco.LiberaItens();
    // No column of the three rows is left null, and each indicator stands in its own column.
    for (const auto& [nome, linha] : cabecalho_completo::LeLinhas(m_pasta.dados(), d.Banco(), d.Base())) {
      const std::string onde = nome.toStdString() + ", " + d.caso;
      EXPECT_FALSE(linha.empty()) << onde;
      for (const auto& [coluna, valor] : linha) EXPECT_TRUE(valor) << onde << ' ' << coluna.toStdString();
      if (nome == u"responsible") continue;
      for (const auto& [coluna, valor] : cabecalho_completo::IndicadoresGuardados(d))
        EXPECT_EQ(linha.count(coluna) ? linha.at(coluna).value_or(QString()).trimmed() : QString(), valor)
            << onde << ' ' << coluna.toStdString();
    }
  }
}

}  // namespace

}  // namespace linha_tolvs_testes

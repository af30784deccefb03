#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

// A declaration whose every header field stands away from its default, and the means to tell
// whether a header came back whole: what the declaration holds, and its stored rows.
namespace cabecalho_completo {

inline const QString kCnpj = QStringLiteral("11444777000161");
// Not the year a new declaration starts with: a special situation's.
inline const QString kAno = QStringLiteral("2014");
inline const QString kBanco = QStringLiteral("TOLV2014114447770001612014.FDB");

// A declarant of the header's tests. The company of kEmpresa has every header value away from its
// default, its nine indicators on. Over the four of kComIndicadores each indicator takes a pattern
// of its own, on in one and off in another, so that two indicators swapped anywhere on the way
// show in one of them; two of them are people, whose header differs from a company's (a CPF, a
// person's name and nature, no CNPJ of a person responsible, never an ostensive partner).
struct Declarante {
  const char* caso;  // in the tests' names
  const char* ni;    // its CNPJ or CPF
  const char* nome;
  const char* estabelecimento;  // a company's establishment responsible
  const char* indicadores;      // the nine, "0" or "1", in the order Valores gives them

  QString Ni() const { return QString::fromLatin1(ni); }
  bool Pessoa() const { return Ni().size() == 11; }
  // The number without its check digits, as the index keeps it.
  QString Base() const { return Ni().left(Pessoa() ? 9 : 12); }
  QString Banco() const { return QStringLiteral("TOLV2014") + Ni() + kAno + QStringLiteral(".FDB"); }
};
inline void PrintTo(const Declarante& d, std::ostream* os) { *os << d.caso; }

inline constexpr Declarante kEmpresa{"Company", "11444777000161", "EMPRESA TESTE LTDA", "11444777000242", "111111111"};
inline constexpr Declarante kComIndicadores[] = {
    {"CompanyA", "11222333000181", "COMERCIO EXEMPLO SA", "11222333000262", "100011001"},
    {"CompanyB", "60551785000112", "INDUSTRIA MODELO LTDA", "60551785000384", "010000101"},
    {"PersonA", "52998224725", "MARIA APARECIDA DOS SANTOS", "", "001001010"},
    {"PersonB", "11144477735", "JOSE CARLOS PEREIRA", "", "000110110"},
};
inline std::vector<Declarante> Todos() {
  std::vector<Declarante> todos{kEmpresa};
  todos.insert(todos.end(), std::begin(kComIndicadores), std::end(kComIndicadores));
  return todos;
}
// Where each declaration costs a database of its own: the company and a person.
inline std::vector<Declarante> EmpresaEPessoa() { return {kEmpresa, kComIndicadores[2]}; }

// A declaration of `d` with every other header value away from its default.
inline void Preenche(TTolv& t, const Declarante& d = kEmpresa) {
  t.GetContribuinte().SetNi(d.Ni());
  t.GetContribuinte().GetNome().SetValor(QString::fromLatin1(d.nome));
  t.SetAnoCalendario(kAno);
  if (d.Pessoa()) {
    // A person answers for the declaration as its own establishment.
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(9));
    t.GetEstabelecimentoResponsavel().SetNi(d.Ni());
  } else {
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(3));
    t.GetEstabelecimentoResponsavel().SetNi(QString::fromLatin1(d.estabelecimento));
    t.GetRespCnpj().SetNi(QStringLiteral("12345678909"));
  }
  t.SetTipoDeclaracao(QStringLiteral("R"));
  t.GetNrRecibo().CarregaValor(QStringLiteral("123456789012"));
  t.SetSituacaoEspecial(1);
  t.SetDataEvento(QStringLiteral("15/03/2014"));
  t.SetTipoEvento(2);
  t.SetNrDisquetes(3);
  t.SetNrEstabelecimentos(4);
  t.SetDataGeracao(QDateTime(QDate(2014, 2, 10), QTime(9, 30, 15)));
  // One call each: UBSan's bounds check misreads an index into an array of member pointers.
  const auto indicador = [&d](size_t i) { return uint8_t(d.indicadores[i] - '0'); };
  t.SetInAdmFC(indicador(0));
  t.SetInAdvogado(indicador(1));
  t.SetInPlanoSaude(indicador(2));
  t.SetInServicoNotarial(indicador(3));
  t.SetInCopa(indicador(4));
  t.SetInRemessa(indicador(5));
  t.SetInLucDiv(indicador(6));
  t.SetInPagTitMic(indicador(7));
  t.SetInOstensivo(indicador(8));
  TResponsavel& r = t.GetResponsavel();
  r.SetNi(QStringLiteral("98765432100"));
  r.GetNome().SetValor(QStringLiteral("FULANO DE TAL"));
  r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
  r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
  r.GetFone().GetRamal().SetValor(QStringLiteral("123"));
  // The fax shares the phone's area code: one column keeps both.
  r.GetFax().GetDDD().SetValor(QStringLiteral("61"));
  r.GetFax().GetNumero().SetValor(QStringLiteral("33335555"));
  r.GetEmail().SetValor(QStringLiteral("fulano@exemplo.com.br"));
}

// The nine indicators of `d` as the index's row and a declaration's own keep them, by column: an
// integer indicator as 0 or 1, a text one as "N" or "S".
inline std::map<QString, QString> IndicadoresGuardados(const Declarante& d) {
  static const char* const kColunas[] = {"IN_ADM_FC", "IN_ADVOGADO", "IN_PLANOSAUDE",
                                          "IN_SERVICONOTARIAL", "IN_COPA", "IN_REMESSA",
                                          "IN_LUCDIV", "IN_PAGTITMIC", "IN_OSTENSIVO"};
  std::map<QString, QString> guardados;
  for (size_t i = 0; i < std::size(kColunas); ++i) {
    const bool ligado = d.indicadores[i] == '1';
    guardados[QString::fromLatin1(kColunas[i])] =
        i < 5 ? QString::number(ligado) : ligado ? QStringLiteral("S") : QStringLiteral("N");
  }
  return guardados;
}

// Every header value the page keys, as texts to compare.
inline QStringList Valores(TTolv& t) {
  TResponsavel& r = t.GetResponsavel();
  return {t.GetContribuinte().GetNiDigitos(), t.GetContribuinte().GetNome().GetValor(), t.GetAnoCalendario(),
          QString::number(t.GetCodigoNatureza()), t.GetEstabelecimentoResponsavel().GetNiDigitos(),
          t.GetRespCnpj().GetNiDigitos(), t.GetTipoDeclaracao(), t.GetNrRecibo().GetValor(),
          QString::number(t.GetSituacaoEspecial()), t.GetDataEvento(), QString::number(t.GetTipoEvento()),
          QString::number(t.GetNrDisquetes()), QString::number(t.GetNrEstabelecimentos()),
          t.GetDataGeracao().toString(Qt::ISODate),
          QStringLiteral("%1%2%3%4%5%6%7%8%9")
              .arg(t.GetInAdmFC()).arg(t.GetInAdvogado()).arg(t.GetInPlanoSaude()).arg(t.GetInServicoNotarial())
              .arg(t.GetInCopa()).arg(t.GetInRemessa()).arg(t.GetInLucDiv()).arg(t.GetInPagTitMic())
              .arg(t.GetInOstensivo()),
          r.GetNiDigitos(), r.GetNome().GetValor(), r.GetFone().GetDDD().GetValor(), r.GetFone().GetNumero().GetValor(),
          r.GetFone().GetRamal().GetValor(), r.GetFax().GetDDD().GetValor(), r.GetFax().GetNumero().GetValor(),
          r.GetEmail().GetValor()};
}

// What the declaration holds, loaded from the index's row as the program opens it; none when the
// index does not list it or a stored value broke a rule on the way.
inline std::optional<QStringList> ValoresDoIndice(const QString& ni = kCnpj, const QString& ano = kAno) {
  TErros erros(false);
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.GetContribuinte().SetNi(ni);
  tolv.SetAnoCalendario(ano);
  bool carregada = false;
  {
    TColecaoTolv indice;
    carregada = indice.CarregaTolv(tolv);
  }
  const QStringList valores = Valores(tolv);
  tolv.LiberaItens();
  if (!carregada || erros.GetQuantidade() > 0) return std::nullopt;
  return valores;
}

// A stored row: every column by name, its value as the database layer shows it, nothing for null.
using Linha = std::map<QString, std::optional<QString>>;

// The first row of a query on a database file, column by column; empty without one.
inline Linha LeLinha(const QString& arquivo, const QString& sql) {
  bd::Conexao c(arquivo);
  c.conecta();
  bd::Transacao t(c, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta q(t, sql);
  q.abre();
  Linha linha;
  if (!q.eof())
    for (int i = 1; i <= q.quantidadeCampos(); ++i)
      linha[q.campo(i).nome()] = q.campo(i).nulo() ? std::nullopt : std::optional(q.campo(i).valor().comoTexto());
  t.commit();
  return linha;
}

// The header's rows of a data folder: the declaration's own (in `banco`), the index's (the one of
// the declarant whose number's base is `base`, when given) and its person responsible, by name.
inline std::map<QString, Linha> LeLinhas(const QString& dados, const QString& banco = kBanco, const QString& base = {}) {
  const QString indice = base.isEmpty() ? QStringLiteral("SELECT * FROM TOLVS")
                                        : QStringLiteral("SELECT * FROM TOLVS WHERE NR_PF_PJ = '%1'").arg(base);
  return {{QStringLiteral("declaration"), LeLinha(dados + u'/' + banco, QStringLiteral("SELECT * FROM TOLVS"))},
          {QStringLiteral("index"), LeLinha(dados + QStringLiteral("/Tolv.FDB"), indice)},
          {QStringLiteral("responsible"),
           LeLinha(dados + QStringLiteral("/Tolv.FDB"), QStringLiteral("SELECT * FROM RESPONSAVEIS"))}};
}

inline QString Mostra(const std::optional<QString>& v) { return v ? u'"' + *v + u'"' : QStringLiteral("null"); }

// The columns where two rows differ, "COLUMN: first, second", leaving out those named.
inline QStringList Diferencas(const Linha& uma, const Linha& outra, const QStringList& fora = {}) {
  QStringList d;
  for (const auto& [coluna, valor] : uma) {
    if (fora.contains(coluna)) continue;
    const auto achada = outra.find(coluna);
    if (achada == outra.end())
      d << coluna + QStringLiteral(": only in the first");
    else if (achada->second != valor)
      d << QStringLiteral("%1: %2, %3").arg(coluna, Mostra(valor), Mostra(achada->second));
  }
  for (const auto& [coluna, valor] : outra)
    if (!fora.contains(coluna) && !uma.count(coluna)) d << coluna + QStringLiteral(": only in the second");
  return d;
}

}  // namespace cabecalho_completo

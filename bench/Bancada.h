#pragma once

// What the benchmarks that open a declaration share: the program's folder made afresh with the
// built databases, the declaration copied from the model, the write mode and the clock.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"

namespace bancada {

inline const QString kCnpj = QStringLiteral("11444777000161");
inline const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

inline double Segundos(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e9; }

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
inline long MemoriaKb(const char* chave) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.startsWith(chave)) return linha.mid(linha.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
  return -1;
}
// The peak of resident memory counts from here on.
inline void ZeraPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A temporary program folder with the index and the model in DADOS, the program's own for the run.
class PastaBancada {
 public:
  PastaBancada() : m_dados(m_pasta.path() + QStringLiteral("/DADOS")) {
    QDir().mkpath(m_dados);
    for (const char* nome : {"Tolv.FDB", "TOLV2014PD.FDB"})
      QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/") + QString::fromLatin1(nome),
                  m_dados + u'/' + QString::fromLatin1(nome));
    Pastas::definePrograma(m_pasta.path());
  }
  QString path() const { return m_pasta.path(); }
  const QString& dados() const { return m_dados; }
  // A file of DADOS.
  QString arquivo(const QString& nome) const { return m_dados + u'/' + nome; }
  // A writable copy of the model at `arquivo`; false (said on stderr) when it cannot be made.
  bool CopiaModelo(const QString& arquivo) const {
    if (!QFile::copy(m_dados + QStringLiteral("/TOLV2014PD.FDB"), arquivo)) {
      std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
      return false;
    }
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return true;
  }

 private:
  QTemporaryDir m_pasta;
  QString m_dados;
};

// The declarant's declaration as its pages open it: key 1, its summaries zeroed.
inline void AbreDeclarante(TTolv& tolv) {
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  tolv.SetTolvDK(QStringLiteral("1"));
  tolv.GetResumo().Zera();
  tolv.GetResumoGeral().Zera();
}

// A company declaration of nature 0 with the benchmarks' CNPJ, listed in the index: its database
// is made from the model.
inline void IncluiEmpresa(TColecaoTolv& indice, TTolv& tolv) {
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA DE TESTE LTDA"));
  tolv.GetEstabelecimentoResponsavel().SetNi(kCnpj);
  tolv.SetNatureza(tolv.GetNaturezas().BuscaNatureza(0));
  indice.Inclui(tolv);
  tolv.LiberaItens();
  indice.Atualiza();
}

// Forced writes on (or off) in each database. The user's declarations have them: the template
// ships with them and the program turns them back on whenever it opens a declaration. So a
// benchmark gives them to its program path and to its bare path alike before the clock; what it
// only fills beforehand may go without.
inline void DefineEscritaForcada(const QStringList& arquivos, bool ligada = true) {
  for (const QString& arquivo : arquivos) bd::Servicos::defineEscritaForcada(arquivo, ligada);
}

// The write mode of the databases a benchmark measured, read through a connection of each: the
// line it prints, which says so when they differ.
inline QString ModoEscrita(const QStringList& arquivos) {
  QStringList forcada, assincrona;
  for (const QString& arquivo : arquivos) {
    bd::Conexao c(arquivo);
    c.conecta();
    (c.escritaForcada() ? forcada : assincrona) << QFileInfo(arquivo).fileName();
  }
  if (assincrona.isEmpty()) return QStringLiteral("modo de escrita: forçada (a do usuário) nos dois caminhos");
  if (forcada.isEmpty()) return QStringLiteral("modo de escrita: assíncrona nos dois caminhos");
  return QStringLiteral("modo de escrita DIFERENTE entre os caminhos: forçada em %1; assíncrona em %2")
      .arg(forcada.join(QStringLiteral(", ")), assincrona.join(QStringLiteral(", ")));
}

// The program's path and the bare one, timed in the same round.
struct Rodada {
  double programa = 0;  // seconds
  double direta = 0;
  int numero = 0;  // from 1; the warm-up is round 0
  // How far the program is from the engine: 1 is the bare path's speed.
  double Razao() const { return programa > 0 ? direta / programa : 0; }
};

// The rounds of a benchmark, in the order they ran.
class Rodadas {
 public:
  std::vector<Rodada> lista;

  // The round whose ratio is the middle one: a load that hits one path moves one round, not it.
  Rodada Meio() const { return Ordenadas()[lista.size() / 2]; }
  double Menor() const { return Ordenadas().front().Razao(); }
  double Maior() const { return Ordenadas().back().Razao(); }
  // "razao <nome>: 0.52 na rodada do meio (0.48 a 0.55 em 5 rodadas ...)"
  void Imprime(const char* nome, const char* meta = nullptr) const {
    const Rodada m = Meio();
    std::printf("razao %s: %.2f na rodada do meio (%.2f a %.2f em %d rodadas alternadas após uma de aquecimento; "
                "nessa rodada programa %.2f s, direta %.2f s)%s%s\n",
                nome, m.Razao(), Menor(), Maior(), int(lista.size()), m.programa, m.direta, meta ? "; meta: " : "",
                meta ? meta : "");
  }

 private:
  std::vector<Rodada> Ordenadas() const {
    std::vector<Rodada> r = lista;
    std::sort(r.begin(), r.end(), [](const Rodada& a, const Rodada& b) { return a.Razao() < b.Razao(); });
    return r;
  }
};

// How many rounds: TOLV_RODADAS_BANCADA, else `padrao`; at least one.
inline int QuantasRodadas(int padrao) {
  const int n = qEnvironmentVariableIsSet("TOLV_RODADAS_BANCADA") ? qEnvironmentVariableIntValue("TOLV_RODADAS_BANCADA")
                                                                   : padrao;
  return std::max(1, n);
}

// The two paths, each timing itself (its setup outside its clock) and returning its seconds: a
// round that warms both up and is not counted (round 0), then `rodadas` rounds, each path first in
// every other one, so that a slowdown of the shared machine falls on both alike.
template <class Programa, class Direta>
Rodadas Alterna(int rodadas, Programa&& programa, Direta&& direta) {
  programa();
  direta();
  Rodadas r;
  for (int i = 0; i < rodadas; ++i) {
    Rodada rodada;
    rodada.numero = i + 1;
    if (i % 2 == 0) {
      rodada.programa = programa();
      rodada.direta = direta();
    } else {
      rodada.direta = direta();
      rodada.programa = programa();
    }
    r.lista.push_back(rodada);
  }
  return r;
}

// The seconds `corpo` takes, the peak of resident memory counted from its start.
template <class F>
double Mede(F&& corpo) {
  ZeraPico();
  QElapsedTimer relogio;
  relogio.start();
  corpo();
  return Segundos(relogio);
}

// The number of lines of a benchmark: TOLV_LINHAS_BANCADA for a quick look, else `padrao`.
inline int LinhasBancada(int padrao) {
  return qEnvironmentVariableIsSet("TOLV_LINHAS_BANCADA") ? qEnvironmentVariableIntValue("TOLV_LINHAS_BANCADA") : padrao;
}

// A count and three sums of a database (`selecao` selects the four from RDB$DATABASE), as one
// text, for the roads a benchmark times to be compared.
inline QString Resumo(const QString& arquivo, const QString& selecao) {
  bd::Conexao c(arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, selecao);
  q.abre();
  return QStringLiteral("%1 linhas, %2 / %3 / %4")
      .arg(q.campo(1).texto(), q.campo(2).texto(), q.campo(3).texto(), q.campo(4).texto());
}

// The positions of a procedure's inputs by name, read through the database layer before the clock.
inline QHash<QByteArray, unsigned> Posicoes(bd::Transacao& t, const char* procedimento) {
  bd::Procedimento p(t, QString::fromLatin1(procedimento));
  QHash<QByteArray, unsigned> r;
  const QStringList nomes = p.entradas();
  for (int i = 0; i < nomes.size(); ++i) r.insert(nomes[i].toLatin1(), unsigned(i));
  return r;
}

}  // namespace bancada

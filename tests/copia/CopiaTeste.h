#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "copia/CopiaSeguranca.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"

// A program folder whose index lists declarations with some data of their own, and the means to
// tell whether databases came back whole.
namespace copia_teste {

inline const QString kEmpresa = QStringLiteral("11444777000161");
inline const QString kFilial = QStringLiteral("11444777000242");
inline const QString kPessoa = QStringLiteral("12345678909");
inline const QString kResponsavel = QStringLiteral("98765432100");

inline QString Banco(const QString& ni, const QString& ano = QStringLiteral("2013")) {
  return QStringLiteral("TOLV2014") + ni + ano + QStringLiteral(".FDB");
}

// The digest these tests compare: SHA-1, no weaker a check than MD5 and twice as fast here.
inline constexpr QCryptographicHash::Algorithm kResumo = QCryptographicHash::Sha1;

// Row count and a digest of the rows of every table of a database, by table.
inline QMap<QString, QString> Retrato(const QString& arquivo) {
  QMap<QString, QString> r;
  bd::Conexao c(arquivo);
  c.conecta();
  bd::Transacao t(c, {QStringLiteral("read")});
  bd::Consulta tabelas(t, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
  QStringList nomes;
  for (tabelas.abre(); !tabelas.eof(); tabelas.proximo()) nomes << tabelas.campo(1).texto();
  for (const QString& tabela : nomes) {
    bd::Consulta q(t, QStringLiteral("SELECT * FROM ") + tabela);
    QStringList linhas;
    for (q.abre(); !q.eof(); q.proximo()) {
      QStringList campos;
      for (int i = 1; i <= q.quantidadeCampos(); ++i) campos << (q.campo(i).nulo() ? QStringLiteral("<nulo>") : q.campo(i).texto());
      linhas << campos.join(u'|');
    }
    linhas.sort();
    QCryptographicHash resumo(kResumo);
    for (const QString& linha : linhas) {
      resumo.addData(linha.toUtf8());
      resumo.addData("\n");
    }
    r[tabela] = QString::number(linhas.size()) + u':' + QString::fromLatin1(resumo.result().toHex());
  }
  return r;
}

// Every database of the data folder, by file name.
inline QMap<QString, QMap<QString, QString>> RetratoBase(const QString& dados) {
  QMap<QString, QMap<QString, QString>> r;
  for (const QString& nome : QDir(dados).entryList({QStringLiteral("*.FDB")}, QDir::Files))
    r[nome] = Retrato(dados + u'/' + nome);
  return r;
}

// The data folder's files (not TEMP's) with a digest of their bytes: what must not change. These
// are whole databases: each is read a block at a time, in a thread of its own.
inline QMap<QString, QByteArray> ArquivosDados(const QString& dados) {
  std::vector<std::pair<QString, std::future<QByteArray>>> resumos;
  for (const QString& nome : QDir(dados).entryList(QDir::Files | QDir::Hidden | QDir::System))
    resumos.emplace_back(nome, std::async(std::launch::async, [caminho = dados + u'/' + nome] {
                           QFile f(caminho);
                           QCryptographicHash resumo(kResumo);
                           return f.open(QIODevice::ReadOnly) && resumo.addData(&f) ? resumo.result() : QByteArray();
                         }));
  QMap<QString, QByteArray> r;
  for (auto& [nome, resumo] : resumos) r[nome] = resumo.get();
  return r;
}

// Everything below a folder as it stands, never through a link, each name with its kind, owner,
// mode, number of names, size, time of change and bytes (a link: where it leads): what a case must
// find unchanged.
inline QMap<QString, QString> Arvore(const QString& pasta) {
  QMap<QString, QString> r;
  QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    struct stat info {};
    if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0) continue;
    QString texto = QStringLiteral("%1 %2 %3 %4 %5 %6.%7")
                        .arg(info.st_mode, 0, 8)
                        .arg(info.st_uid)
                        .arg(info.st_nlink)
                        .arg(info.st_size)
                        .arg(info.st_ino)
                        .arg(info.st_mtim.tv_sec)
                        .arg(info.st_mtim.tv_nsec);
    if (S_ISLNK(info.st_mode)) {
      texto += QStringLiteral(" -> ") + QFile::symLinkTarget(caminho);
    } else if (S_ISREG(info.st_mode)) {
      QFile f(caminho);
      QCryptographicHash resumo(kResumo);
      if (f.open(QIODevice::ReadOnly) && resumo.addData(&f)) texto += u' ' + QString::fromLatin1(resumo.result().toHex());
    }
    r[caminho.mid(pasta.size())] = texto;
  }
  return r;
}

// The shipped databases with three declarations listed (a company, another establishment of it
// and a person), each database holding a few rows of its own; no connection is left open.
class BaseCopia : public declaracao_teste::ComBancos {
 protected:
  // The prepared folder brings the shipped databases too.
  BaseCopia() : ComBancos(false) {}

  void SetUp() override {
    ComBancos::SetUp();
    m_pasta.copiaPreparada(kPreparada, Prepara);
  }

  // What every test starts from is read once per process on a copy of its own of the files SetUp
  // copies: their pictures (RetratoBase) and their digests (ArquivosDados); a backup of the whole
  // base is made once per run.
  const QMap<QString, QMap<QString, QString>>& RetratoInicial() const {
    static const QMap<QString, QMap<QString, QString>> retrato = NaCopiaInicial([](const QString& dados) {
      return RetratoBase(dados);
    });
    return retrato;
  }
  const QMap<QString, QByteArray>& ArquivosIniciais() const {
    static const QMap<QString, QByteArray> arquivos = NaCopiaInicial([](const QString& dados) {
      return ArquivosDados(dados);
    });
    return arquivos;
  }
  // Copies that backup into CopSeg/<nome>.
  QString CopiaInicial(const QString& nome) const {
    const auto grava = [](const QString& destino) {
      PastaProgramaTemp copia;
      copia.copiaPreparada(kPreparada, Prepara);
      compressao::Compressor c;
      const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), destino, c, {});
      EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    };
    const QString arquivo = PastaProgramaTemp::arquivoPreparado(kPreparada + QStringLiteral("/CopSeg.cmp"), grava);
    QDir().mkpath(CopSeg(QString()));
    EXPECT_TRUE(QFile::copy(arquivo, CopSeg(nome)));
    return CopSeg(nome);
  }
  // The same of the person's declaration alone (a one-declaration archive, the smallest there is).
  QString CopiaPessoaInicial(const QString& nome) const {
    const auto grava = [](const QString& destino) {
      PastaProgramaTemp copia;
      copia.copiaPreparada(kPreparada, Prepara);
      compressao::Compressor c;
      const CopiaSeguranca::Resultado r =
          CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao(QStringLiteral("123456789"), QStringLiteral("2013")), destino, c, {});
      EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    };
    const QString arquivo = PastaProgramaTemp::arquivoPreparado(kPreparada + QStringLiteral("/pessoa.dbk"), grava);
    QDir().mkpath(CopSeg(QString()));
    EXPECT_TRUE(QFile::copy(arquivo, CopSeg(nome)));
    return CopSeg(nome);
  }
  // Runs `f` on the data folder of a copy of the base SetUp copies, its program folder meanwhile.
  template <class F>
  std::invoke_result_t<F, const QString&> NaCopiaInicial(F f) const {
    std::optional<std::invoke_result_t<F, const QString&>> r;
    {
      PastaProgramaTemp copia;
      copia.copiaPreparada(kPreparada, Prepara);
      r = f(copia.dados());
      TColecao::FechaConexoes();
    }
    Pastas::definePrograma(m_pasta.caminho());
    return *r;
  }

  static inline const QString kPreparada = QStringLiteral("copia");

  static void Prepara(PastaProgramaTemp& pasta) {
    struct Declarante {
      QString ni, nome;
      int natureza;
    };
    const Declarante declarantes[] = {{kEmpresa, QStringLiteral("EMPRESA D'ÁGUA LTDA"), 1},
                                      {kFilial, QStringLiteral("EMPRESA D'ÁGUA LTDA FILIAL"), 1},
                                      {kPessoa, QStringLiteral("FULANO DE TAL"), 9}};
    {
      TColecaoTolv colecao;
      int n = 0;
      for (const Declarante& d : declarantes) {
        Cria(colecao, d.ni, d.nome, d.natureza);
        // Its rows while the collection still has the database open: the engine opens nothing anew.
        QString sql;
        for (int i = 1; i <= 3; ++i, ++n)
          sql += QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '%1', 'BENEFICIARIO %2');\n")
                     .arg(100000000 + n)
                     .arg(n);
        pasta.roda(Banco(d.ni), sql);
      }
    }
    TColecao::FechaConexoes();
  }

  static void Cria(TColecaoTolv& colecao, const QString& ni, const QString& nome, int natureza) {
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(ni);
    t.GetContribuinte().GetNome().SetValor(nome);
    t.GetEstabelecimentoResponsavel().SetNi(ni);
    t.SetAnoCalendario(QStringLiteral("2013"));
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(natureza));
    TResponsavel& r = t.GetResponsavel();
    r.SetNi(kResponsavel);
    r.GetNome().SetValor(QStringLiteral("FULANO DE TAL"));
    r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
    r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
    colecao.Inclui(t);
    t.LiberaItens();
  }

  // The base after a backup: one database overwritten, one deleted, the index changed, a stray
  // database added; no connection left open.
  void Danifica() {
    QFile lixo(Dados(Banco(kEmpresa)));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    ASSERT_TRUE(QFile::remove(Dados(Banco(kPessoa))));
    m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'");
    m_pasta.copiaBanco("TOLV2014PD.FDB", Banco("33000167000101"));
    TColecao::FechaConexoes();
  }

  QString Dados(const QString& nome = {}) const { return nome.isEmpty() ? m_pasta.dados() : m_pasta.dados() + u'/' + nome; }
  QString Temp() const { return m_pasta.dados() + QStringLiteral("/TEMP"); }
  // The folders restores made in TEMP, and what else stands there of theirs (one set aside).
  QStringList PastasRestauracao() const {
    return QDir(Temp()).entryList({QStringLiteral(".restauracao-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
  }
  // The same of repairs in the data folder.
  QStringList PastasReparo() const {
    return QDir(Dados()).entryList({QStringLiteral(".reparo-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
  }
  QString CopSeg(const QString& nome) const { return m_pasta.caminho() + QStringLiteral("/CopSeg/") + nome; }
  QString LeIndice(const QString& sql) const { return m_pasta.le(QStringLiteral("Tolv.FDB"), sql); }
  // The same of each query, on one connection.
  QStringList LeIndice(const QStringList& consultas) const {
    bd::Conexao c(Dados(QStringLiteral("Tolv.FDB")));
    c.conecta();
    bd::Transacao t(c, {QStringLiteral("read")});
    QStringList r;
    for (const QString& sql : consultas) {
      bd::Consulta q(t, sql);
      q.abre();
      r << (q.eof() ? QStringLiteral("<nenhuma>") : q.campo(1).texto().trimmed());
    }
    return r;
  }
};

}  // namespace copia_teste

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "plataforma/sistema/Confianca.h"

// What another user can leave under the name of each of the user's records of the company's 2013
// declaration (importacao_teste's), and what stands there afterwards.
namespace registros_alheios {

inline const QString kChave = importacao_teste::kCnpj + QStringLiteral("2013");

enum class Registro { Marca, Copia, CopiaParcial, SemCopia, Troca };

// Where each record of the declaration goes in DADOS, and what another user could leave there: the
// bytes a record of the kind would hold (a copy is a whole database: the template's).
inline QString Caminho(const QString& dados, Registro r) {
  const QString banco = dados + u'/' + importacao_teste::kBanco;
  switch (r) {
    case Registro::Marca: return dados + QStringLiteral("/TOLV2014") + kChave + QStringLiteral(".FDB.importando");
    case Registro::Copia: return ImportacaoInacabada::CaminhoCopia(banco);
    case Registro::CopiaParcial: return ImportacaoInacabada::CaminhoCopia(banco) + QStringLiteral(".parcial");
    case Registro::SemCopia: return ImportacaoInacabada::CaminhoSemCopia(banco);
    case Registro::Troca: return banco + QStringLiteral(".renomeando");
  }
  return {};
}
inline QByteArray Conteudo(const QString& dados, Registro r) {
  switch (r) {
    case Registro::Marca: return kChave.toLatin1() + "\n";
    case Registro::Copia: {
      QFile modelo(dados + QStringLiteral("/TOLV2014PD.FDB"));
      return modelo.open(QIODevice::ReadOnly) ? modelo.readAll() : QByteArray();
    }
    case Registro::CopiaParcial: return QByteArray(4096, 'c');
    case Registro::SemCopia: return "arquivo=%2Foutro%2Fdeclaracao.txt\nlinhas=30000\nlinha=10001\ncabecalho=1\n";
    // A new number of the same company and year, as a change of the user's would record it.
    case Registro::Troca: return "TOLV2014114447770002422013.FDB\n";
  }
  return {};
}

struct Estado {
  QByteArray bytes;
  mode_t modo = 0;
  uid_t dono = 0;
  ino_t inode = 0;
};
inline std::optional<Estado> Le(const QString& caminho) {
  struct stat info {};
  if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0) return std::nullopt;
  Estado e{{}, info.st_mode & 07777, info.st_uid, info.st_ino};
  if (S_ISREG(info.st_mode)) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) e.bytes = f.readAll();
  }
  return e;
}
inline QSet<QString> Nomes(const QString& pasta) {
  const QStringList nomes = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return {nomes.begin(), nomes.end()};
}

// The other user's file planted; what stands there afterwards must be it, byte for byte, its mode
// and its owner.
class Plantado {
 public:
  Plantado(const QString& dados, Registro r, uid_t dono) : m_caminho(registros_alheios::Caminho(dados, r)) {
    QFile f(m_caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo(dados, r));
    f.close();
    EXPECT_EQ(::chmod(QFile::encodeName(m_caminho).constData(), 0644), 0);
    EXPECT_EQ(::lchown(QFile::encodeName(m_caminho).constData(), dono, dono), 0);
    m_antes = Le(m_caminho);
  }
  const QString& Caminho() const { return m_caminho; }
  void ConfereIntacto() const {
    const std::optional<Estado> depois = Le(m_caminho);
    ASSERT_TRUE(depois && m_antes) << m_caminho.toStdString();
    EXPECT_EQ(depois->bytes, m_antes->bytes) << m_caminho.toStdString();
    EXPECT_EQ(depois->modo, m_antes->modo);
    EXPECT_EQ(depois->dono, m_antes->dono);
    EXPECT_EQ(depois->inode, m_antes->inode);
  }
  // The sentence that tells it: whose it is, and what to do.
  QString Frase(uid_t dono) const {
    return QStringLiteral("O arquivo %1 pertence ao usuário %2, não a você").arg(m_caminho, Confianca::NomeUsuario(dono));
  }

 private:
  QString m_caminho;
  std::optional<Estado> m_antes;
};


// The folders of runs left in the data folder, by path.
inline QStringList PastasDaExecucao(const QString& dados) {
  QStringList pastas;
  for (const QString& nome : QDir(dados).entryList({QStringLiteral(".importacao-*")}, QDir::Dirs | QDir::Hidden))
    pastas << dados + u'/' + nome;
  return pastas;
}

}  // namespace registros_alheios

#include "suporte/PastaProgramaTemp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"

namespace {

// The files every test copies that the build does not make, made once per process: the prepared
// data folders and files. A death test's child runs the program again from its start: it takes its
// parent's files, named in the environment, rather than making them all again. Each file or folder
// is made under another name and renamed, so that one that exists is whole.
constexpr char kVariavelModelos[] = "TOLV_TESTE_MODELOS";

struct Modelos {
  std::unique_ptr<QTemporaryDir> proprio;  // none when the parent's are taken
  QString caminho;
};

// The parent's folder, when this process is its child; empty otherwise.
QString ModelosDoPai() {
  const QByteArray valor = qgetenv(kVariavelModelos);
  const qsizetype separador = valor.indexOf(':');
  if (separador < 0 || valor.left(separador).toLongLong() != qint64(getppid())) return {};
  const QString caminho = QFile::decodeName(valor.mid(separador + 1));
  return QFileInfo(caminho).isDir() ? caminho : QString();
}

Modelos& modelos() {
  static Modelos m = [] {
    Modelos novos;
    novos.caminho = ModelosDoPai();
    if (novos.caminho.isEmpty()) {
      novos.proprio = std::make_unique<QTemporaryDir>();
      novos.caminho = novos.proprio->path();
      qputenv(kVariavelModelos, QByteArray::number(qint64(getpid())) + ':' + QFile::encodeName(novos.caminho));
    }
    return novos;
  }();
  return m;
}

// Where the prepared folders and files are kept. Under ctest every process of the run shares
// them, in the folder it names, emptied when the run starts: most are made once a run rather than
// once a process. Two programs may prepare different files under one name, and a program built
// again prepares them again: each build of a program has its own. Elsewhere, the process's models.
QString Preparados() {
  static const QString pasta = [] {
    const QString comum = qEnvironmentVariable("TOLV_TESTE_PREPARADOS");
    if (comum.isEmpty()) return modelos().caminho;
    const QFileInfo programa(QStringLiteral("/proc/self/exe"));
    const QFileInfo alvo(programa.symLinkTarget());
    return comum + u'/' + alvo.fileName() + u'-' + QString::number(alvo.lastModified().toMSecsSinceEpoch()) + u'-' +
           QString::number(alvo.size());
  }();
  return pasta;
}

// A plain copy: QFile::copy syncs the new file to the disk, which costs more than the copy and
// which a test's copy, gone with its folder, never needs.
bool CopiaArquivo(const QString& origem, const QString& destino) {
  QFile::remove(destino);
  QFile entrada(origem);
  QFile saida(destino);
  if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly)) return false;
  QByteArray bloco(1 << 20, Qt::Uninitialized);
  for (qint64 lidos; (lidos = entrada.read(bloco.data(), bloco.size())) > 0;)
    if (saida.write(bloco.constData(), lidos) != lidos) return false;
  if (entrada.error() != QFileDevice::NoError || !saida.flush()) return false;
  saida.close();
  return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The shipped database `nome` with forced writes off and a small cache, as the build made it for
// the tests.
QString BancoModelo(const QString& nome) { return CaminhoConstrucao(TOLV_BANCOS_TESTE) + u'/' + nome; }

}  // namespace

PastaProgramaTemp::PastaProgramaTemp(bool comBancos) {
  EXPECT_TRUE(m_dir.isValid());
  QDir().mkpath(dados() + "/TEMP");
  Pastas::definePrograma(m_dir.path());
  if (comBancos) {
    copiaBanco("Tolv.FDB");
    copiaBanco("TOLV2014PD.FDB");
  }
}

PastaProgramaTemp::~PastaProgramaTemp() { Pastas::definePrograma(QString()); }

QString PastaProgramaTemp::bancosConstruidos() { return CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS); }

QString PastaProgramaTemp::modeloPastaTemporaria() {
  const Modelos& m = modelos();
  if (!m.proprio) return m.caminho + QStringLiteral("/filho-XXXXXX");
  const QString programa = QCoreApplication::applicationName();
  return QDir::tempPath() + u'/' + (programa.isEmpty() ? QStringLiteral("qt_temp") : programa) +
         QStringLiteral("-XXXXXX");
}

void PastaProgramaTemp::copiaBanco(const QString& nome, const QString& novoNome) const {
  const QString destino = dados() + "/" + (novoNome.isEmpty() ? nome : novoNome);
  EXPECT_TRUE(CopiaArquivo(BancoModelo(nome), destino)) << nome.toStdString();
}

void PastaProgramaTemp::copiaPreparada(const QString& nome,
                                       const std::function<void(PastaProgramaTemp&)>& prepara) const {
  const QString pasta = Preparados() + QStringLiteral("/preparadas/") + nome;
  if (!QFileInfo::exists(pasta)) {
    PastaProgramaTemp modelo(true);
    prepara(modelo);
    // Its files become the prepared folder whole at once. Another process of the run may have
    // made it meanwhile: either is the same.
    QDir().mkpath(QFileInfo(pasta).path());
    QTemporaryDir parcial(pasta + QStringLiteral(".parcial-XXXXXX"));
    EXPECT_TRUE(parcial.isValid()) << nome.toStdString();
    for (const QString& arquivo : QDir(modelo.dados()).entryList(QDir::Files)) {
      const QString de = modelo.dados() + u'/' + arquivo, para = parcial.path() + u'/' + arquivo;
      // Across file systems, a copy.
      if (!QFile::rename(de, para)) {
        EXPECT_TRUE(CopiaArquivo(de, para)) << arquivo.toStdString();
      }
    }
    if (QDir().rename(parcial.path(), pasta)) {
      parcial.setAutoRemove(false);
    } else {
      EXPECT_TRUE(QFileInfo::exists(pasta)) << nome.toStdString();
    }
  }
  Pastas::definePrograma(m_dir.path());
  for (const QString& arquivo : QDir(pasta).entryList(QDir::Files))
    EXPECT_TRUE(CopiaArquivo(pasta + "/" + arquivo, dados() + "/" + arquivo)) << arquivo.toStdString();
}

QString PastaProgramaTemp::arquivoPreparado(const QString& nome, const std::function<void(const QString&)>& faz) {
  const QString arquivo = Preparados() + QStringLiteral("/arquivos/") + nome;
  if (!QFileInfo::exists(arquivo)) {
    QDir().mkpath(QFileInfo(arquivo).path());
    const QString parcial = arquivo + QStringLiteral(".parcial-") + QString::number(getpid());
    faz(parcial);
    // Another process of the run may have made it meanwhile: either is the same.
    if (!QFile::rename(parcial, arquivo)) {
      EXPECT_TRUE(QFileInfo::exists(arquivo)) << nome.toStdString();
      QFile::remove(parcial);
    }
  }
  return arquivo;
}

void PastaProgramaTemp::desligaEscritaForcada(const QString& arquivo) {
  try {
    bd::Servicos::defineEscritaForcada(arquivo, false);
  } catch (const bd::ErroBanco& e) {
    ADD_FAILURE() << "escrita forçada: " << e.what();
  }
}

void PastaProgramaTemp::roda(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Script(t).executa(sql);
  t.commit();
}

QString PastaProgramaTemp::le(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, sql);
  q.abre();
  return q.eof() ? QStringLiteral("<nenhuma>") : q.campo(1).texto().trimmed();
}

#include "copia/ReparoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copia/NomesCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

constexpr int kBuffersRestauracao = 500;
constexpr int kEsperaSaida = 50;  // ms between two looks at the window while a tool runs
constexpr qint64 kBlocoCopia = 4 << 20;

QString TrocaExtensao(const QString& caminho, const QString& extensao) {
  const qsizetype barra = caminho.lastIndexOf(u'/');
  const qsizetype ponto = caminho.lastIndexOf(u'.');
  return (ponto > barra ? caminho.left(ponto) : caminho) + extensao;
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// Why the database cannot be written in its place (a read-only disk or mount, a file or folder
// the system keeps unchanged, one the user may not write), as the system names it; empty when it
// can. The repair mends the file, puts its work files beside it and renames one over it.
QString RecusaGravacao(const QString& banco) {
  const QString pasta = QFileInfo(banco).absolutePath();
  // From the folder's descriptor: any user of a shared install may put a link on the way.
  const PastaSegura aberta(pasta);
  errno = aberta.Aberta() ? 0 : aberta.Situacao().codigo;
  if (!aberta.Aberta() ||
      ::faccessat(aberta.Descritor(), QFile::encodeName(PastaSegura::NomeDe(banco)).constData(), W_OK, 0) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois não pode ser gravado: %2.")
        .arg(Nativo(banco), ErroSistema::Motivo(errno));
  errno = 0;
  if (::faccessat(aberta.Descritor(), ".", W_OK | X_OK, 0) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois a pasta %2 não pode ser gravada: %3.")
        .arg(Nativo(banco), Nativo(pasta), ErroSistema::Motivo(errno));
  return {};
}

// A line of the engine's validation summary ("Number of data page errors: 1") in the user's words.
QString TraduzAchado(const QString& achado) {
  static const QRegularExpression padrao(QStringLiteral("^Number of (.+) (errors|warnings): *(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QHash<QString, QString> partes = {
      {QStringLiteral("record level"), QStringLiteral("registros")},
      {QStringLiteral("blob page"), QStringLiteral("páginas de textos longos")},
      {QStringLiteral("data page"), QStringLiteral("páginas de dados")},
      {QStringLiteral("index page"), QStringLiteral("páginas de índices")},
      {QStringLiteral("pointer page"), QStringLiteral("páginas de ponteiros")},
      {QStringLiteral("transaction page"), QStringLiteral("páginas de transações")},
      {QStringLiteral("database page"), QStringLiteral("páginas do banco de dados")}};
  const QRegularExpressionMatch m = padrao.match(achado);
  const auto parte = partes.constFind(m.captured(1).toLower());
  if (!m.hasMatch() || parte == partes.constEnd()) return achado;
  const bool erros = m.captured(2).compare(QStringLiteral("errors"), Qt::CaseInsensitive) == 0;
  return QStringLiteral("%1 em %2: %3").arg(erros ? QStringLiteral("erros") : QStringLiteral("avisos"), *parte, m.captured(3));
}

}  // namespace

ReparoBanco::ReparoBanco(const QString& pastaDados, const QString& arquivo)
    : m_arquivo(arquivo.trimmed()),
      m_banco(pastaDados + u'/' + m_arquivo),
      m_original(TrocaExtensao(m_banco, QStringLiteral(".ORI"))),
      m_substitui([this](const QString& origem, const QString& destino, QString* erro) {
        return Coloca(origem, destino, erro);
      }) {}

ReparoBanco::Fim ReparoBanco::Executa(const Registro& registro, const Pausa& pausa) {
  m_registro = registro;
  m_mensagem.clear();
  m_guardado = m_trabalhou = false;
  // The path as it is: on this file system another letter case names another file.
  registro(QStringLiteral("ARQUIVO: ") + Nativo(m_banco));
  // The index names the file: anything but a declaration database's bare name stays untouched.
  if (!NomesCopia::EhNomeBancoDeclaracao(m_arquivo)) {
    m_mensagem = QStringLiteral("O índice não aponta um banco de dados de declaração válido: \"%1\".").arg(m_arquivo);
    registro(QStringLiteral("   ... ") + m_mensagem);
    return Fim::Falhou;
  }
  // From the validation on, a failure is told as the repair that could not be made.
  bool trabalhando = false;
  try {
    m_dados = PastaSegura(PastaSegura::PastaDe(m_banco));
    if (!m_dados.Aberta())
      throw bd::ErroBanco(QStringLiteral("O banco de dados %1 não pode ser verificado: %2")
                              .arg(Nativo(m_banco), m_dados.Situacao().Explicacao()));
    // Anything but the plain file of one name (a link, a folder, a pipe, another name of a file)
    // is not what the index lists: the tools would work on what it leads to.
    if (const AberturaSegura::Abertura a = m_dados.Confere(m_arquivo); a.recusado)
      throw bd::ErroBanco(QStringLiteral("O banco de dados %1 não pode ser verificado: %2. Nada foi alterado; peça ao "
                                         "administrador do computador que verifique o arquivo.")
                              .arg(Nativo(m_banco), a.motivo));
    if (bd::Conexao::arquivoEmUso(m_banco))
      throw bd::ErroBanco(QStringLiteral("O banco de dados %1 está aberto pelo programa e não pode ser verificado.").arg(Nativo(m_banco)));
    // What an import that died left goes back first: the repair works on the declaration as it was.
    if (const QString recusa = ImportacaoInacabada::LiberaUso(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
    // Planted under the copy's name (a link, a folder, a pipe): the copy is never made through it.
    if (const AberturaSegura::Abertura a = m_dados.Confere(PastaSegura::NomeDe(m_original)); a.recusado)
      throw bd::ErroBanco(QStringLiteral("Não foi possível guardar a cópia %1 do banco de dados: %2")
                              .arg(Nativo(m_original), a.Explicacao()));
    // Left by a repair that never ended: it may be the only sound copy there is.
    if (m_dados.Existe(PastaSegura::NomeDe(m_original)))
      throw bd::ErroBanco(QStringLiteral("Foi encontrada a cópia %1, deixada por uma verificação de consistência "
                                         "interrompida. Guarde-a em outra pasta, ou apague-a, antes de verificar este "
                                         "banco de dados novamente.")
                              .arg(Nativo(m_original)));
    // A file the engine cannot take as a database is told before anything runs on it.
    if (const QString motivo = bd::Servicos::confereCabecalho(m_banco); !motivo.isEmpty()) throw bd::ErroBanco(motivo);
    // Nor can one be mended that cannot be written: told by the system's reason before anything
    // is copied, not by the tool's refusal and the original that could not be put back.
    if (const QString recusa = RecusaGravacao(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
    // The copy of the original is part of the validation's step, as the log tells it.
    registro(QStringLiteral("Iniciando Validação"));
    trabalhando = true;
    GuardaOriginal(pausa);
    // A header's commit that a stop cut in two holds its rows in limbo, where the copy cannot read
    // them: it is ended first as the index decided (the original kept puts back the file as it
    // was). A database that cannot be attached is left to the tools.
    ConfirmacaoDupla::Encerra(m_banco);
    registro(QStringLiteral("   procurando registros corrompidos ..."));
    RegistraAchados(Roda(bd::Servicos::consertaBanco(m_banco), pausa));
    registro(QStringLiteral("   validando estrutura de páginas ..."));
    RegistraAchados(Roda(bd::Servicos::validaBanco(m_banco), pausa));
    registro(QStringLiteral("Iniciando Cópia"));
    m_pastaTrabalho = m_dados.CriaPrivada(QStringLiteral(".reparo-"));
    if (!m_pastaTrabalho.Aberta())
      throw bd::ErroBanco(QStringLiteral("Não foi possível criar uma pasta de trabalho em %1: %2")
                              .arg(Nativo(m_dados.Caminho()), m_pastaTrabalho.Situacao().Texto()));
    m_trabalhou = true;
    const QString copia = PastaSegura::NomeDe(TrocaExtensao(m_banco, QStringLiteral(".GBK")));
    const QString novo = PastaSegura::NomeDe(TrocaExtensao(m_banco, QStringLiteral(".FBK")));
    m_copia = m_pastaTrabalho.Caminho(copia);
    m_novo = m_pastaTrabalho.Caminho(novo);
    const AberturaSegura::Abertura gbk = m_pastaTrabalho.Abre(copia, O_RDWR, AberturaSegura::Criacao::Sempre, 0600);
    if (!gbk.aberto())
      throw bd::ErroBanco(QStringLiteral("Não foi possível criar %1: %2").arg(Nativo(m_copia), gbk.Texto()));
    Roda(bd::Servicos::copiaBanco(m_banco, gbk.arquivo.fd()), pausa);
    registro(QStringLiteral("Iniciando Restauração"));
    struct stat feita {};
    if (::lseek(gbk.arquivo.fd(), 0, SEEK_SET) != 0 || ::fstat(gbk.arquivo.fd(), &feita) != 0)
      throw bd::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_copia), ErroSistema::Motivo(errno)));
    Roda(bd::Servicos::restauraBanco(gbk.arquivo.fd(), feita.st_size, m_novo, kBuffersRestauracao), pausa);
    if (!m_pastaTrabalho.Existe(novo))
      throw bd::ErroBanco(QStringLiteral("A restauração não criou o banco de dados %1.").arg(Nativo(m_novo)));
  } catch (const Parada&) {
    registro(QStringLiteral("   ... restauração cancelada !"));
    Desfaz(true);
    return Fim::Parado;
  } catch (const bd::ErroBanco& e) {
    m_mensagem = trabalhando ? FalhaOperacao(QStringLiteral("Não foi possível concluir a verificação de consistência do "
                                                            "banco de dados %1.")
                                                 .arg(Nativo(m_banco)),
                                             e.mensagem())
                             : e.mensagem();
    registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz(true);
    return Fim::Falhou;
  }

  QString erro;
  if (!m_substitui(m_novo, m_banco, &erro)) {
    // Both work files stay: the restored one is the repair, for whoever can put it in place.
    m_mensagem = erro.isEmpty() ? QStringLiteral("Não foi possível substituir o arquivo %1.").arg(Nativo(m_banco)) : erro;
    registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz(false);
    registro(QStringLiteral("   Foram mantidos os arquivos %1 e %2.").arg(Nativo(m_copia), Nativo(m_novo)));
    return Fim::Falhou;
  }
  // The repaired database is on the disk (the replacement synchronised it before its rename and
  // its folder after): the original kept until now may go.
  registro(QStringLiteral("... concluída !"));
  RemoveTrabalho();
  QString motivo;
  if (!Durabilidade::RemoveMarca(m_dados, PastaSegura::NomeDe(m_original), &motivo))
    registro(QStringLiteral("   Não foi possível apagar o arquivo %1: %2").arg(Nativo(m_original), motivo));
  m_guardado = false;
  return Fim::Concluido;
}

void ReparoBanco::GuardaOriginal(const Pausa& pausa) {
  AberturaSegura::Abertura lido = m_dados.Abre(m_arquivo, O_RDONLY);
  if (!lido.aberto()) throw bd::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), lido.Texto()));
  QFile entrada;
  if (!entrada.open(lido.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    throw bd::ErroBanco(
        QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), ErroSistema::MotivoArquivo(entrada, 0)));
  lido.arquivo.solta();
  // Named only once whole: a copy cut short leaves no file to mistake for the original. The data
  // folder is every user's: a link under the copy's name is replaced, never written through.
  GravacaoSegura saida(m_original);
  // The original's permissions, given to the new file itself and, at the end, to the restored one.
  if (struct stat info {}; ::fstat(entrada.handle(), &info) == 0) {
    m_modo = info.st_mode & 0777;
    saida.DefineModo(m_modo);
  }
  if (!saida.Abre())
    throw bd::ErroBanco(QStringLiteral("Não foi possível criar %1: %2").arg(Nativo(m_original), saida.Erro()));
  while (!entrada.atEnd()) {
    if (pausa()) {
      saida.Descarta();
      throw Parada{};
    }
    errno = 0;
    const QByteArray bloco = entrada.read(kBlocoCopia);
    if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError) {
      const int codigo = errno;
      throw bd::ErroBanco(
          QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), ErroSistema::MotivoArquivo(entrada, codigo)));
    }
    // A write cut short (the disk filled up) sets no error, and would keep the part as the original
    // to put back.
    errno = 0;
    if (saida.Arquivo().write(bloco) != bloco.size()) {
      const int codigo = errno;
      throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2")
                              .arg(Nativo(m_original), codigo != 0 || saida.Arquivo().error() != QFileDevice::NoError
                                                           ? ErroSistema::MotivoArquivo(saida.Arquivo(), codigo)
                                                           : QStringLiteral("o sistema não completou a gravação")));
    }
  }
  if (!saida.Confirma())
    throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2").arg(Nativo(m_original), saida.Erro()));
  m_guardado = true;
  // The only sound copy there may be once the tools change the database in place: on the disk, and
  // under its name, before they start.
  QString motivo;
  if (!Durabilidade::SincronizaArquivo(m_original, &motivo) || !Durabilidade::SincronizaPasta(m_dados, &motivo))
    throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2").arg(Nativo(m_original), motivo));
}

QStringList ReparoBanco::Roda(bd::ExecucaoServico servico, const Pausa& pausa) {
  servico.inicia();
  QStringList saida;
  while (!servico.terminou()) {
    if (pausa()) {
      servico.para();
      throw Parada{};
    }
    saida << servico.leLinhas(kEsperaSaida);
  }
  servico.confereFim();
  return saida;
}

void ReparoBanco::RegistraAchados(const QStringList& saida) {
  const QStringList achados = bd::Servicos::achadosValidacao(saida);
  if (achados.isEmpty()) return;
  m_registro(QStringLiteral("   problemas encontrados:"));
  for (const QString& achado : achados) m_registro(QStringLiteral("      ") + TraduzAchado(achado));
}

void ReparoBanco::Desfaz(bool apagaTrabalho) {
  if (m_guardado) {
    QString erro;
    if (m_substitui(m_original, m_banco, &erro)) {
      m_guardado = false;
    } else {
      // Said kept only where it is still found.
      const QString texto =
          m_dados.Existe(PastaSegura::NomeDe(m_original))
              ? QStringLiteral("O banco de dados original não pôde voltar ao seu lugar e está guardado em %1.")
                    .arg(Nativo(m_original))
              : QStringLiteral("O banco de dados original não pôde voltar ao seu lugar.");
      m_registro(QStringLiteral("   ... ") + erro);
      m_registro(QStringLiteral("   ") + texto);
      m_mensagem = m_mensagem.isEmpty() ? texto : m_mensagem + u'\n' + texto;
    }
  }
  if (!apagaTrabalho || !m_trabalhou) return;
  RemoveTrabalho();
}

void ReparoBanco::RemoveTrabalho() {
  if (!m_pastaTrabalho.Aberta()) return;
  QString motivo;
  if (!m_dados.RemovePasta(PastaSegura::NomeDe(m_pastaTrabalho.Caminho()), &motivo))
    m_registro(QStringLiteral("   Não foi possível apagar a pasta %1: %2.").arg(Nativo(m_pastaTrabalho.Caminho()), motivo));
  m_pastaTrabalho = PastaSegura();
}

bool ReparoBanco::Coloca(const QString& origem, const QString& destino, QString* erro) {
  // Only the file the run made (in its own folder, or the copy of the original it kept) goes in
  // place, by its descriptor; it takes the database's permissions.
  const bool novo = origem == m_novo && m_pastaTrabalho.Aberta();
  const PastaSegura& pasta = novo ? m_pastaTrabalho : m_dados;
  const QString nome = PastaSegura::NomeDe(origem);
  QString motivo;
  const AberturaSegura::Abertura a = pasta.Abre(nome, O_RDONLY);
  if (!a.aberto())
    motivo = a.Texto();
  else if (!AberturaSegura::DefineModo(a.arquivo.fd(), m_modo))
    motivo = ErroSistema::Motivo(EPERM);
  else if (Durabilidade::Substitui(a.arquivo.fd(), pasta, nome, m_dados, PastaSegura::NomeDe(destino), &motivo))
    return true;
  if (erro) *erro = QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(Nativo(destino), motivo);
  return false;
}
